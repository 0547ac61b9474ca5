#pragma once

#include <atomic>
#include <optional>
#include <juce_audio_basics/juce_audio_basics.h>
#include <juce_events/juce_events.h>

#include "core/ControlSequence.h"
#include "core/InstrumentOutbox.h"
#include "core/MidiDeviceSystem.h"

// One device of a list, with what the plug-in holds open on it. Entries are
// shared between a list and the list that replaces it, so a device stays open
// across a list update. Destroying an entry closes its output, then its input.
class MidiDeviceListEntry : public juce::ReferenceCountedObject
{
public:
    using Ptr = juce::ReferenceCountedObjectPtr<MidiDeviceListEntry>;

    explicit MidiDeviceListEntry (const juce::MidiDeviceInfo& device) : info (device) {}

    juce::MidiDeviceInfo info;
    std::unique_ptr<MidiInputPort> openInput;
    std::unique_ptr<MidiOutputPort> openOutput;   // guarded by MIDI_PORTS_Control::outputLock
};

// The plug-in's only path to the instrument's MIDI ports: the device lists,
// at most one open input and one open output, the sends to that output and
// the 100 ms program-send throttle.
//
// Opening, closing and list updates run on the message thread (or the thread
// that builds the controller). Sends come from any thread, the audio thread
// among them: a send only writes its bytes and due time into the outbox,
// without waiting, locking or allocating, and posts a semaphore (one system
// call) only to wake a sender that sleeps. The sender thread takes them out and hands
// each to the open output with its due time, and runs the program throttle.
// It holds outputLock while it uses the output, and a port change takes an
// output out of its entry under the same lock before deleting it, so no
// output is ever deleted under a send.
class MIDI_PORTS_Control
{
public:
    explicit MIDI_PORTS_Control (MidiDeviceSystem& devices);
    ~MIDI_PORTS_Control();

    // Opens the device of list entry `index` (anything else only marks the
    // direction closed), first refreshing that direction's names. An opened
    // input delivers to `callback` and is started. What was sent before an
    // output change goes to the output that was open when it was sent.
    void openInputDevice (int index, juce::MidiInputCallback& callback);
    void openOutputDevice (int index);

    void closeDevice (bool isInput, int index);

    // Brings `inputs` or `outputs` in line with the system's devices, keeping
    // the entries (and open devices) of devices that are still there.
    void updateDeviceList (bool isInput);

    // The same from a listing of the system's devices of that direction
    // already at hand, so that a caller that looked a device up in it opens
    // the very list it found the device in.
    void updateDeviceList (bool isInput, const juce::Array<juce::MidiDeviceInfo>& present);

    // The system's devices of one direction, in its order, and their names.
    juce::Array<juce::MidiDeviceInfo> availableDevices (bool isInput) const;
    juce::StringArray availableDeviceNames (bool isInput) const;

    // Sends one MIDI message, due at dueMs on the millisecond counter; bytes
    // that begin with a data byte send nothing.
    void sendBytesAt (const juce::uint8* bytes, int size, double dueMs) noexcept;

    // As sendBytesAt, but the message waits for the next wakeSender(): a thread
    // that sends several messages together (an audio block) wakes the sender once.
    void queueBytesAt (const juce::uint8* bytes, int size, double dueMs) noexcept;
    void wakeSender() noexcept;

    // Sends one MIDI message at once.
    void sendBytes (const juce::uint8* bytes, int size) noexcept;

    // Sends the events of a block at once, each at its sample position in milliseconds.
    void sendBlockNow (const juce::MidiBuffer& block) noexcept;

    // Sends the events of a block from startMs on the millisecond counter, each
    // at its sample position at the given rate.
    void sendBlock (const juce::MidiBuffer& block, double startMs, double samplesPerSecond) noexcept;

    // Wraps a payload (command byte first) in the instrument's header and F7 and
    // sends it. Every payload byte is cut to 7 bits.
    void sendSysexPayload (const juce::MemoryBlock& payload) noexcept;

    // The instrument's header, then count body bytes (command byte first) each
    // cut to 7 bits, then F7 when closed.
    void sendInstrumentMessage (const juce::uint8* body, size_t count, bool closed) noexcept;

    // The seven messages of an addressed control sequence, all due at dueMs.
    void sendControlSequence (const ControlSequenceTriples& triples, double dueMs) noexcept;

    // A program select of channel 0..15 through the 100 ms throttle.
    void sendProgramSelect (int channel, int value) noexcept;

    // Waits until everything sent before the call has been handed to the
    // output (or dropped); false if that takes longer than the timeout.
    bool waitUntilSent (int timeoutMilliseconds = 1000);

    // Messages the outbox had no room for.
    int droppedMessages() const noexcept { return outbox.droppedMessages(); }

    //==============================================================================
    int outputIndex = -1;            // guarded by outputLock
    int inputIndex = -1;
    int thirdPortIndex = -1;
    juce::ReferenceCountedArray<MidiDeviceListEntry> inputs;
    juce::ReferenceCountedArray<MidiDeviceListEntry> outputs;   // guarded by outputLock
    juce::StringArray inputNames;
    juce::StringArray outputNames;
    bool inputOpen = false;
    std::atomic<bool> outputOpen { false };
    const juce::uint8 sysexDeviceId = 0;
    juce::MemoryBlock pendingProgramHigh;   // the throttle's blocks, the sender thread's own
    juce::MemoryBlock pendingProgramLow;
    juce::MemoryBlock programSendPending;

private:
    class Sender;

    static constexpr int throttleMilliseconds = 100;

    // The output of the entry at outputIndex, or null. Needs outputLock.
    MidiOutputPort* openOutputPort() const;

    // The sender thread's side.
    void sendTaken (const InstrumentOutbox::Taken& message);
    void sendToOutput (const juce::uint8* bytes, int size, double dueMs);
    void throttleProgramSelect (int channel, juce::uint8 high, juce::uint8 low, double calledAtMs);
    bool isMarked (int channel) const;
    void sendThrottledProgram (int channel, double dueMs);
    void sendDueThrottledPrograms();

    // Milliseconds until the throttle's wait ends, or -1 when it is not waiting.
    int millisecondsUntilThrottleEnds() const;

    MidiDeviceSystem& devices;
    juce::CriticalSection outputLock;
    InstrumentOutbox outbox;
    std::optional<double> throttleEndsAt;   // the sender thread's own
    juce::MidiBuffer sending;               // the sender thread's own
    std::unique_ptr<Sender> sender;

    JUCE_DECLARE_NON_COPYABLE (MIDI_PORTS_Control)
};
