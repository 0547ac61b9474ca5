#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/AssertionsFailTheTest.h"
#include "support/BareXServer.h"
#include "support/SimulatedMidiSystem.h"

// The plug-in's components and timers need the framework's message manager.
// No test reaches the machine's own MIDI devices: the standard device system
// is a simulated machine with none, and a test that needs devices puts its
// own system in place.
int main (int argc, char** argv)
{
    ::testing::InitGoogleTest (&argc, argv);
    const WindowManagerAtoms windowManagerAtoms;
    passOverVanishedWindowsInTreeQueries();
    juce::ScopedJuceInitialiser_GUI framework;

    SimulatedMidiSystem machineWithoutDevices;
    const MidiDeviceSystem::Replacement useMachineWithoutDevices { machineWithoutDevices };

    AssertionsFailTheTest logger;
    juce::Logger::setCurrentLogger (&logger);
    const int result = RUN_ALL_TESTS();
    juce::Logger::setCurrentLogger (nullptr);
    return result;
}
