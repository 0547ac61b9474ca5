/*
 * Checks that a controller, when it is made, reopens the MIDI ports whose names the ports file
 * holds, matched against a simulated device list, and closes them again when it goes. Each case
 * installs a fresh temporary home and simulated MIDI system through MidiDeviceSystem::Replacement,
 * adds the devices and writes the ports file. It then builds MidiCntrState in a scope of its own,
 * so that the ports can be checked once it is destroyed. Reading the file back afterwards shows
 * that the saved names stay, whether or not a device carried them.
 */
#include <gtest/gtest.h>

#include "core/PortsFile.h"
#include "support/ControllerRig.h"

namespace
{
    struct ReopenCase
    {
        const char* what;
        juce::StringArray inputDevices, outputDevices;
        juce::String savedInput, savedOutput;
        int openedInput, openedOutput;   // place in the device list, -1 for none
    };
}

TEST (ReopenSavedPorts, SavedNamesThatAListedDeviceCarriesAreOpenedAtStart)
{
    // The rows trace the matching: a name must equal a device's name exactly, so "in1", "IN1 " and
    // the short names open nothing. Of two devices with one name, the first, place 0, is opened.
    // "NONE" is matched like any other name: it opens the input called NONE, while the empty
    // output list leaves output at -1.
    const ReopenCase cases[] {
        { "both present",          { "IN1" },                { "X", "OUT1" },      "IN1",   "OUT1",  0,  1 },
        { "names are exact",       { "in1", "IN1 " },        { "OUT" },            "IN1",   "out",   -1, -1 },
        { "short names",           { "IN" },                 { "OU" },             "IN",    "OU",    -1, -1 },
        { "no such device",        { "IN1" },                { "OUT1" },           "IN2",   "OUT2",  -1, -1 },
        { "first of one name",     { "ZT6", "ZT6" },         { "ZT6", "ZT6" },     "ZT6",   "ZT6",   0,  0 },
        { "NONE is a name too",    { "NONE" },               {},                   "NONE",  "NONE",  0,  -1 },
    };

    for (const auto& c : cases)
    {
        // Made anew for each case, so that no ports file or simulated device of one case reaches
        // the next.
        ScopedTempHome home;
        SimulatedMidiSystem midi;
        MidiDeviceSystem::Replacement useMidi { midi };
        juce::StringArray inputIds, outputIds;

        for (const auto& name : c.inputDevices)
            inputIds.add (midi.addDevice (true, name));

        for (const auto& name : c.outputDevices)
            outputIds.add (midi.addDevice (false, name));

        writePortsFile (home, c.savedInput, c.savedOutput);

        {
            // Scoped so that the controller is destroyed before the checks below that every port
            // has been closed.
            MidiCntrState controller;
            const auto& ports = *controller.ports;

            EXPECT_EQ (ports.inputOpen, c.openedInput >= 0) << c.what;
            EXPECT_EQ (ports.inputIndex, c.openedInput) << c.what;
            EXPECT_EQ (ports.outputOpen.load(), c.openedOutput >= 0) << c.what;
            EXPECT_EQ (ports.outputIndex, c.openedOutput) << c.what;

            // Each device must be opened exactly once if it is the expected one and never
            // otherwise, which also shows that a second device of the same name is left alone.
            for (int i = 0; i < inputIds.size(); ++i)
                EXPECT_EQ (midi.openPortCount (inputIds[i]), i == c.openedInput ? 1 : 0) << c.what;

            for (int i = 0; i < outputIds.size(); ++i)
                EXPECT_EQ (midi.openPortCount (outputIds[i]), i == c.openedOutput ? 1 : 0) << c.what;

            // The controller keeps the saved names as they were read, found or not, with NONE in
            // the third place in every case.
            const juce::StringArray saved { c.savedInput, c.savedOutput, juce::String ("NONE") };
            EXPECT_EQ (controller.portNames, saved) << c.what;
        }

        for (const auto& id : inputIds)
            EXPECT_EQ (midi.openPortCount (id), 0) << c.what << ": ports close with the controller";

        for (const auto& id : outputIds)
            EXPECT_EQ (midi.openPortCount (id), 0) << c.what << ": ports close with the controller";

        // Filled with NONE first, so the checks below pass only if loadPortNames reads the saved
        // names from the file itself.
        juce::StringArray afterwards { "NONE", "NONE", "NONE" };
        juce::MemoryBlock file;
        home.pluginFile ("zt6ports.dat").loadFileAsData (file);
        loadPortNames (file.getData(), file.getSize(), afterwards);
        EXPECT_EQ (afterwards[0], c.savedInput) << c.what << ": the saved names stay";
        EXPECT_EQ (afterwards[1], c.savedOutput) << c.what << ": the saved names stay";
    }
}

TEST (ReopenSavedPorts, TheReopenedInputDeliversToTheController)
{
    ControllerRig rig;

    // The input must be open for the listening check after it to mean anything.
    ASSERT_TRUE (rig.controller->ports->inputOpen);
    EXPECT_TRUE (rig.instrument.isListenedToBy (*rig.controller));
}

TEST (ReopenSavedPorts, AMachineWithoutDevicesStartsWithNothingOpen)
{
    ScopedTempHome home;
    SimulatedMidiSystem midi;
    MidiDeviceSystem::Replacement useMidi { midi };
    // With no devices and nothing written beforehand, the controller opens nothing and keeps NONE
    // in all three names, yet it still writes the ports file.
    MidiCntrState controller;

    EXPECT_FALSE (controller.ports->inputOpen);
    EXPECT_FALSE (controller.ports->outputOpen);
    EXPECT_EQ (controller.portNames, juce::StringArray ({ "NONE", "NONE", "NONE" }));
    EXPECT_TRUE (home.pluginFile ("zt6ports.dat").existsAsFile());
}
