#pragma once

#include <deque>
#include <functional>
#include <array>
#include <map>
#include <optional>
#include <vector>
#include <juce_audio_devices/juce_audio_devices.h>

// The instrument's MIDI side, as it shows itself to the world:
// a MIDI in that takes messages, a MIDI out that sends messages on its own
// clock, independent of whoever listens.
//
// MIDI in: everything that reaches it is recorded with the millisecond at
// which it was due to arrive.
// MIDI out: what the instrument sends is queued and delivered one message at
// a time on the instrument's own thread to the input port listening to it,
// like a real MIDI input. Messages carry their send time in seconds.
//
// It answers the standard identity request with the codes of its model, and
// sends the edit dumps of its panel: the head of the dump, the data packed
// seven bytes to eight, F7.
//
// Object transfer (command 0x5A): it holds objects by type and ID, answers an
// info request (sub-command 0x20) with the object's size and 20-character name
// (sub-command 5) and a chunk request (0x00) with that part of the object packed
// (sub-command 1), and refuses (NACK, sub-command 3) an ID it does not hold or
// a chunk outside the object.
//
// Its program in edit takes the addressed control sequences (controllers 110
// to 114, then the value on 118 and 119) of kind 9, part 0: a change of a
// virtual parameter table entry, addressed by entry and field.
//
// Misbehaviour: a silent instrument sends nothing; a late one holds every
// message back for a while before it goes; its object replies can be cut
// short, carry less data than they state, be garbage or not come at all.
class SimulatedInstrument
{
public:
    struct Received
    {
        juce::MidiMessage message;
        double millisecond = 0;
    };

    SimulatedInstrument();
    ~SimulatedInstrument();

    //==============================================================================
    // MIDI in.
    void receive (const juce::MidiMessage& message, double millisecond);

    std::vector<Received> received() const;

    // Called before the received messages are read or cleared: the plug-in
    // hands its messages to the port on a thread of its own, and a rig waits
    // there until what was sent so far has arrived.
    void settleBeforeReading (std::function<void()> settle) { settleSends = std::move (settle); }

    // The bytes of every message the instrument received, in order.
    std::vector<std::vector<int>> receivedBytes() const;
    void clearReceived();

    //==============================================================================
    // MIDI out.
    void send (const juce::MidiMessage& message);

    // Any bytes as one message, as a port may hand over a piece of a message
    // or a damaged one.
    void send (std::initializer_list<int> bytes) { sendBytes (bytes); }
    void sendBytes (const std::vector<int>& bytes);

    // The port hands over what it holds of an unfinished system-exclusive message.
    void sendPartialFlush();

    // An edit dump: F0 07 46 01 00, the command, 00 00, target, part, index,
    // mode 1, then `head` as it stands (data bytes the dump carries before its
    // packed data), then `data` packed, then F7.
    static juce::MidiMessage editDump (int command, int target, int part, int index, const juce::MemoryBlock& data,
                                       const juce::MemoryBlock& head = {});
    void sendEditDump (int command, int target, int part, int index, const juce::MemoryBlock& data,
                       const juce::MemoryBlock& head = {});

    // The codes an identity reply gives: family low and high, member low and high.
    struct Model
    {
        juce::uint8 familyLow = 0x46, familyHigh = 0x00, memberLow = 0x01, memberHigh = 0x00;
    };

    void setModel (Model newModel);
    static juce::MidiMessage identityReply (Model model);

    // Waits until everything sent so far has been delivered (or dropped); false on time-out.
    bool waitUntilSent (int timeoutMilliseconds);

    // The input port that listens to MIDI out. Once disconnect returns, that
    // listener is not being called and will not be called again.
    void connect (juce::MidiInputCallback& listener);
    void disconnect (juce::MidiInputCallback& listener);
    bool isListenedToBy (const juce::MidiInputCallback& listener) const;

    //==============================================================================
    // Object transfer.
    void holdObject (int type, int id, const juce::String& name, const juce::MemoryBlock& data);

    // The object in edit of a type (138 program, 155 setup). A name message
    // (command 02 for a program, 0B for a setup) stores it under the message's
    // number and 16-character name; a type without one stores nothing.
    void setObjectInEdit (int type, const juce::MemoryBlock& data);

    struct HeldObject
    {
        juce::String name;
        juce::MemoryBlock data;
    };

    // What the instrument holds under a type and ID, if anything.
    std::optional<HeldObject> heldObject (int type, int id) const;

    // NACK reasons the instrument gives.
    static constexpr int nackObjectNotFound = 4, nackSizeOrOffsetBad = 7, nackNoMemory = 8;

    enum class ObjectAnswers
    {
        proper,
        cutShort,      // each reply ends after the first bytes of its head
        missingData,   // data replies carry half the bytes they state
        garbage,       // everything after the command is noise
        none,          // object requests go unanswered
        refuseLaterChunks   // every chunk after an object's first is refused for lack of memory
    };

    void setObjectAnswers (ObjectAnswers answers) noexcept { objectAnswers = answers; }

    // The replies themselves, as the instrument sends them.
    static juce::MidiMessage objectInfoReply (int type, int id, int size, const juce::String& name);
    static juce::MidiMessage dataChunkReply (int type, int id, int offset, const juce::MemoryBlock& chunk);
    static juce::MidiMessage nackReply (int type, int id, int reason);

    // A data reply with its stated length kept and the last droppedBytes of its
    // packed data gone: the head, the rest of the packed run, the two closing bytes and F7.
    static juce::MidiMessage withPackedDataCut (const juce::MidiMessage& reply, int droppedBytes);

    //==============================================================================
    void setSilent (bool shouldStaySilent) noexcept { silent = shouldStaySilent; }
    void setLateBy (int milliseconds) noexcept       { lateBy = milliseconds; }

private:
    class Sender;

    struct Outgoing
    {
        juce::MidiMessage message;
        bool partialFlush = false;
    };

    void queue (Outgoing outgoing);
    bool takeNext (Outgoing& next);
    void deliver (Outgoing next);
    void answer (const juce::MidiMessage& message);
    void answerObjectRequest (const juce::uint8* bytes, int size);
    void storeObjectInEdit (const juce::uint8* bytes);
    void takeSequenceController (const juce::MidiMessage& message);
    juce::MidiMessage misbehave (const juce::MidiMessage& reply) const;

    void settle() const;

    std::function<void()> settleSends;
    mutable juce::CriticalSection receivedLock;
    std::vector<Received> receivedMessages;

    juce::CriticalSection queueLock;
    std::deque<Outgoing> outgoing;
    std::atomic<int> undelivered { 0 };
    juce::WaitableEvent drained;

    mutable juce::CriticalSection listenerLock;
    juce::MidiInputCallback* listener = nullptr;

    juce::CriticalSection modelLock;
    Model model;

    mutable juce::CriticalSection objectLock;
    std::map<std::pair<int, int>, HeldObject> objects;
    std::map<int, juce::MemoryBlock> objectsInEdit;

    // The address parts and value bytes of the control sequence under way, per channel.
    std::map<int, std::array<int, 7>> sequenceParts;
    std::atomic<ObjectAnswers> objectAnswers { ObjectAnswers::proper };

    std::atomic<bool> silent { false };
    std::atomic<int> lateBy { 0 };

    std::unique_ptr<Sender> sender;
};
