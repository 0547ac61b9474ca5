#pragma once

#include <memory>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_audio_devices/juce_audio_devices.h>

#include "core/ReplaceableService.h"

// An open MIDI input. Deleting it stops it and closes the port; after stop()
// returns, its callback is not called again.
class MidiInputPort
{
public:
    virtual ~MidiInputPort() = default;
    virtual void start() = 0;
    virtual void stop() = 0;
};

// An open MIDI output, ready to send. Deleting it closes the port.
class MidiOutputPort
{
public:
    virtual ~MidiOutputPort() = default;

    // Queues the events of the block to go out from the given millisecond
    // counter on, at the given rate of sample positions per second. May be
    // called from several threads at once.
    virtual void sendBlockOfMessages (const juce::MidiBuffer& block,
                                      double millisecondCounterToStartAt,
                                      double samplesPerSecond) = 0;
};

// The machine's MIDI devices, as the port control reaches them. The standard
// system is the framework's juce::MidiInput / juce::MidiOutput.
//
// An input delivers to its callback on a thread of its own; the source
// pointer it passes may be null.
class MidiDeviceSystem : public ReplaceableService<MidiDeviceSystem>
{
public:
    virtual ~MidiDeviceSystem() = default;

    // The devices of one direction, in the system's order.
    virtual juce::Array<juce::MidiDeviceInfo> availableDevices (bool isInput) = 0;

    // Opens a device by its identifier; null when it cannot be opened.
    virtual std::unique_ptr<MidiInputPort> openInput (const juce::String& identifier,
                                                      juce::MidiInputCallback& callback) = 0;
    virtual std::unique_ptr<MidiOutputPort> openOutput (const juce::String& identifier) = 0;

    static MidiDeviceSystem& standard();
};
