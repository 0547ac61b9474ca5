#include <gtest/gtest.h>
#include <iostream>
#include <juce_events/juce_events.h>

#include "support/BareXServer.h"
#include "support/SimulatedMidiSystem.h"

namespace
{
    // Debug builds send the framework's assertions to the current logger
    // (JUCE_LOG_ASSERTIONS): each one fails the test that raised it, on
    // whichever thread it was raised. Other log lines pass through.
    class AssertionsFailTheTest final : public juce::Logger
    {
    public:
        static constexpr const char* assertionLead = "JUCE Assertion failure";

    private:
        void logMessage (const juce::String& message) override
        {
            if (message.startsWith (assertionLead))
                ADD_FAILURE() << message;
            else
                std::cerr << message << std::endl;
        }
    };
}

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
