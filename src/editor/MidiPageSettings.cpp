/*
 * Applies the MIDI page's choices to the controller state and stores them in the settings list.
 * Option switches are looked up in a table that pairs each command code with an atomic flag and a
 * settings slot. Latency figures fill the user table and their settings slots. choosePort records
 * the chosen device name, closes the open device and opens the new one, and shownPortChoice turns
 * the stored name and open index back into the page's choice number.
 */
#include "editor/MidiPageSettings.h"

#include "core/MidiCntrState.h"
#include "core/SettingsList.h"

namespace
{
    // Stored as the port name when no device is chosen; shownPortChoice compares against it to
    // show choice 0.
    constexpr const char* noDevice = "NONE";

    struct OptionEntry
    {
        int code;
        std::atomic<bool> MidiCntrState::* flag;
        int settingsIndex;
    };

    // Four entries. A code not listed makes applyMidiOption return false and changes nothing.
    constexpr OptionEntry options[] = {
        { MidiSetupCommand::hostThru,                &MidiCntrState::hostToMidiOut,           SettingsIndex::thruHostToMidiOut },
        { MidiSetupCommand::clock,                   &MidiCntrState::sendClock,               SettingsIndex::sendClock },
        { MidiSetupCommand::inputThru,               &MidiCntrState::midiInToHost,            SettingsIndex::thruMidiInToHost },
        { MidiSetupCommand::programChangeAutomation, &MidiCntrState::programChangeAutomation, SettingsIndex::programChangeAutomation }
    };
}

bool applyMidiOption (MidiCntrState& controller, int code, int value)
{
    for (const auto& option : options)
    {
        if (option.code != code)
            continue;

        // Only a value of exactly 1 turns an option on; any other value turns it off. The new
        // state is stored as "1" or "0".
        const bool on = value == 1;
        (controller.*(option.flag)).store (on);
        setSettingEntry (controller.settings, option.settingsIndex, on ? "1" : "0");
        return true;
    }

    return false;
}

void applyLatencySettings (MidiCntrState& controller, int mode, const juce::Array<int>& figures)
{
    controller.latencyMode = mode;

    // juce::Array's operator[] returns 0 for an index past the end, so a short figures array
    // writes zeros.
    for (int i = 0; i < UserLatencyTable::size; ++i)
        controller.userLatencies.set (i, figures[i]);

    // Entries below bufferRangeEntry go to consecutive slots from firstUserLatency. The
    // buffer-range entry has a slot of its own.
    for (int rate = 0; rate < UserLatencyTable::bufferRangeEntry; ++rate)
        setSettingEntry (controller.settings, SettingsIndex::firstUserLatency + rate, juce::String (figures[rate]));

    setSettingEntry (controller.settings, SettingsIndex::bufferRangeLatency,
                     juce::String (figures[UserLatencyTable::bufferRangeEntry]));

    // The latency mode is always set on the controller but stored in the settings only when
    // hostIsLogic is set.
    if (controller.hostIsLogic)
        setSettingEntry (controller.settings, SettingsIndex::latencyMode, juce::String (mode));
}

bool choosePort (MidiCntrState& controller, bool isInput, int choice)
{
    auto& ports = *controller.ports;
    const auto devices = ports.availableDeviceNames (isInput);
    const int nameIndex = isInput ? 0 : 1;

    // Pads the list so that index 0, the input, and index 1, the output, both exist before one of
    // them is set.
    while (controller.portNames.size() <= nameIndex)
        controller.portNames.add (noDevice);

    // Choice 0 means no device. Choices from 1 on select from the device list: input choice 2
    // stores devices[1] and opens device index 1.
    if (choice == 0)
        controller.portNames.set (nameIndex, noDevice);
    else if (juce::isPositiveAndNotGreaterThan (choice, devices.size()))
        controller.portNames.set (nameIndex, devices[choice - 1]);

    const int openIndex = isInput ? ports.inputIndex : ports.outputIndex;

    // The open device is closed before any new one is opened, including when no device is chosen.
    if (openIndex >= 0)
        ports.closeDevice (isInput, openIndex);

    if (choice > 0)
    {
        ports.updateDeviceList (isInput);
        controller.openMidiDevice (isInput, choice - 1);
    }

    return isInput ? ports.inputOpen : ports.outputOpen.load();
}

int shownPortChoice (const MidiCntrState& controller, bool isInput)
{
    if (controller.portNames[isInput ? 0 : 1] == noDevice)
        return 0;

    // The reverse of choosePort's numbering: open index 1 shows as choice 2, and an index of -1
    // shows as choice 0.
    return (isInput ? controller.ports->inputIndex : controller.ports->outputIndex) + 1;
}
