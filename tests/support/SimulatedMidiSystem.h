#pragma once

#include <map>

#include "core/MidiDeviceSystem.h"
#include "support/SimulatedInstrument.h"

// A machine's MIDI devices, each one end of a cable: an input device carries
// what an instrument sends, an output device carries to an instrument (or to
// nothing). Devices come and go as a test says; it counts the ports open on
// each device.
class SimulatedMidiSystem final : public MidiDeviceSystem
{
public:
    // Adds a device at the end of its direction's list; returns its identifier.
    juce::String addDevice (bool isInput, const juce::String& name, SimulatedInstrument* instrument = nullptr);
    void removeDevice (const juce::String& identifier);

    // Opening the device fails from now on.
    void refuseToOpen (const juce::String& identifier);

    int openPortCount (const juce::String& identifier) const;

    juce::Array<juce::MidiDeviceInfo> availableDevices (bool isInput) override;
    std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier, juce::MidiInputCallback& callback) override;
    std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) override;

private:
    struct Device
    {
        juce::MidiDeviceInfo info;
        bool isInput = false;
        SimulatedInstrument* instrument = nullptr;
        bool refusesToOpen = false;
    };

    class InputPort;
    class OutputPort;

    const Device* find (const juce::String& identifier) const;
    void portClosed (const juce::String& identifier);

    mutable juce::CriticalSection lock;
    std::vector<Device> devices;
    std::map<juce::String, int> openPorts;
    int nextIdentifier = 1;
};
