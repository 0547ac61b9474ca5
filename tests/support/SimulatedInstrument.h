#pragma once

#include <deque>
#include <vector>
#include <juce_audio_devices/juce_audio_devices.h>

// The instrument's MIDI side, as its documentation describes it to the world:
// a MIDI in that takes messages, a MIDI out that sends messages on its own
// clock, independent of whoever listens.
//
// MIDI in: everything that reaches it is recorded with the millisecond at
// which it was due to arrive.
// MIDI out: what the instrument sends is queued and delivered one message at
// a time on the instrument's own thread to the input port listening to it,
// like a real MIDI input. Messages carry their send time in seconds.
//
// Misbehaviour: a silent instrument sends nothing; a late one holds every
// message back for a while before it goes.
class SimulatedInstrument
{
public:
    struct Received
    {
        juce::MidiMessage message;
        double millisecond = 0;

        juce::MemoryBlock bytes() const { return { message.getRawData(), (size_t) message.getRawDataSize() }; }
    };

    SimulatedInstrument();
    ~SimulatedInstrument();

    //==============================================================================
    // MIDI in.
    void receive (const juce::MidiMessage& message, double millisecond);

    std::vector<Received> received() const;
    void clearReceived();

    //==============================================================================
    // MIDI out.
    void send (const juce::MidiMessage& message);

    // Waits until everything sent so far has been delivered (or dropped); false on time-out.
    bool waitUntilSent (int timeoutMilliseconds);

    // The input port that listens to MIDI out. Once disconnect returns, that
    // listener is not being called and will not be called again.
    void connect (juce::MidiInputCallback& listener);
    void disconnect (juce::MidiInputCallback& listener);
    bool isListenedToBy (const juce::MidiInputCallback& listener) const;

    //==============================================================================
    void setSilent (bool shouldStaySilent) noexcept { silent = shouldStaySilent; }
    void setLateBy (int milliseconds) noexcept       { lateBy = milliseconds; }

private:
    class Sender;

    bool takeNext (juce::MidiMessage& message);
    void deliver (juce::MidiMessage message);

    mutable juce::CriticalSection receivedLock;
    std::vector<Received> receivedMessages;

    juce::CriticalSection queueLock;
    std::deque<juce::MidiMessage> outgoing;
    std::atomic<int> undelivered { 0 };
    juce::WaitableEvent drained;

    mutable juce::CriticalSection listenerLock;
    juce::MidiInputCallback* listener = nullptr;

    std::atomic<bool> silent { false };
    std::atomic<int> lateBy { 0 };

    std::unique_ptr<Sender> sender;
};
