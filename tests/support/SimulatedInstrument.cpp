/*
 * Plays a MIDI instrument for the tests. receive() records each message from the plug-in and
 * answers identity requests, object transfer requests, name messages and sequence controllers.
 * Every reply goes into a queue that the Sender thread delivers to the connected listener, each
 * held back by lateBy milliseconds. The undelivered count and the drained event let
 * waitUntilSent() tell when the queue is empty, and received() first runs the settle callback so
 * the plug-in's own sends have arrived. objectAnswers chooses whether object replies are proper,
 * absent, refused after the first chunk, cut short, missing data or garbage.
 */
#include "support/SimulatedInstrument.h"

#include "core/MillisecondClock.h"
#include "support/InstrumentProgramEdit.h"

namespace
{
    // Object data inside system exclusive: the data bytes as one stream of bits,
    // least significant first, cut into 7-bit MIDI bytes.
    juce::MemoryBlock packSevenToEight (const juce::MemoryBlock& data)
    {
        juce::MemoryOutputStream packed;
        juce::uint32 bits = 0;
        int bitCount = 0;

        for (size_t i = 0; i < data.getSize(); ++i)
        {
            // The new byte sits above the bits still waiting; bytes FF 01 give 7F, then 03, then a
            // last 00: sixteen bits make three MIDI bytes.
            bits |= (juce::uint32) (juce::uint8) data[i] << bitCount;
            bitCount += 8;

            for (; bitCount >= 7; bitCount -= 7, bits >>= 7)
                packed.writeByte ((char) (bits & 0x7F));
        }

        // Fewer than seven bits left still make one last byte, zero above them.
        if (bitCount > 0)
            packed.writeByte ((char) (bits & 0x7F));

        return packed.getMemoryBlock();
    }

    // Object transfer requests: F0 07 46 01 dev 5A sub 00 type(2) id(2) [offset(3) length(3)] F7.
    constexpr int infoRequestSize = 13, chunkRequestSize = 19;

    bool isObjectRequest (const juce::uint8* bytes, int size)
    {
        // Byte 4, the device number, is not checked, so any device is answered.
        return (size == infoRequestSize || size == chunkRequestSize) && bytes[0] == 0xF0 && bytes[1] == 0x07
                && bytes[2] == 0x46 && bytes[3] == 0x01 && bytes[5] == 0x5A;
    }

    int number (const juce::uint8* bytes, int count)
    {
        // Little-endian in 7-bit digits, lowest first: 05 01 gives 5 + 1 × 128 = 133; a set top
        // bit in any byte is ignored.
        int value = 0;

        for (int i = count; --i >= 0;)
            value = value * 128 + (bytes[i] & 0x7F);

        return value;
    }

    void writeNumber (juce::MemoryOutputStream& out, int value, int count)
    {
        // Bits beyond count × 7 are dropped: three digits hold at most 2097151.
        for (int i = 0; i < count; ++i, value >>= 7)
            out.writeByte ((char) (value & 0x7F));
    }

    void writeReplyHead (juce::MemoryOutputStream& out, int subCommand, int type, int id)
    {
        // Replies always carry device 00, whatever device the request named.
        for (int byte : { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, subCommand, 0x00 })
            out.writeByte ((char) byte);

        writeNumber (out, type, 2);
        writeNumber (out, id, 2);
    }

    juce::MidiMessage finish (juce::MemoryOutputStream& out)
    {
        out.writeByte ((char) 0xF7);
        return { out.getData(), (int) out.getDataSize() };
    }

    // F0 07 46 01 dev, 02 (program) or 0B (setup), number (2), channel, 00 00 11, 16 name bytes, 00 00 F7.
    constexpr int nameMessageSize = 31, nameStart = 12, nameLength = 16;
    constexpr int programType = 138, setupType = 155;

    int nameMessageType (const juce::uint8* bytes, int size)
    {
        if (size != nameMessageSize || bytes[0] != 0xF0 || bytes[1] != 0x07 || bytes[2] != 0x46 || bytes[3] != 0x01
             || bytes[11] != 0x11)
            return 0;

        // Byte 5 picks the type; any other value gives 0, meaning not a name message.
        return bytes[5] == 0x02 ? programType : bytes[5] == 0x0B ? setupType : 0;
    }

    bool isIdentityRequest (const juce::MidiMessage& message)
    {
        const auto* bytes = message.getRawData();
        // Byte 2, the device, is not checked.
        return message.getRawDataSize() == 6 && bytes[0] == 0xF0 && bytes[1] == 0x7E && bytes[3] == 0x06
                && bytes[4] == 0x01 && bytes[5] == 0xF7;
    }
}

class SimulatedInstrument::Sender final : public juce::Thread
{
public:
    explicit Sender (SimulatedInstrument& instrumentToRun)
        : juce::Thread ("Simulated instrument MIDI out"), instrument (instrumentToRun) {}

    void run() override
    {
        while (! threadShouldExit())
        {
            Outgoing next;

            if (! instrument.takeNext (next))
            {
                // notify() leaves the event set if the thread was not yet waiting, so a message
                // queued between takeNext() and this wait is not missed.
                wait (-1);
                continue;
            }

            // lateBy is read for each message and messages go one after another, so delays add up:
            // three queued at 50 ms arrive after about 50, 100 and 150 ms.
            holdBack (instrument.lateBy.load());
            instrument.deliver (std::move (next));
        }
    }

private:
    void holdBack (int milliseconds)
    {
        const auto until = juce::Time::getMillisecondCounter() + (juce::uint32) juce::jmax (0, milliseconds);

        // One-millisecond steps let the thread see an exit request promptly.
        while (! threadShouldExit() && juce::Time::getMillisecondCounter() < until)
            sleep (1);
    }

    SimulatedInstrument& instrument;
};

SimulatedInstrument::SimulatedInstrument()
    : sender (std::make_unique<Sender> (*this))
{
    sender->startThread();
}

SimulatedInstrument::~SimulatedInstrument()
{
    sender->signalThreadShouldExit();
    // Wakes a wait(-1) so the thread can see the exit request.
    sender->notify();
    sender->stopThread (2000);
}

//==============================================================================
void SimulatedInstrument::receive (const juce::MidiMessage& message, double millisecond)
{
    {
        // The message is recorded and the lock released before any answer is queued, so every
        // answer follows its request in the record.
        const juce::ScopedLock sl (receivedLock);
        receivedMessages.push_back ({ message, millisecond });
    }

    answer (message);
}

void SimulatedInstrument::answer (const juce::MidiMessage& message)
{
    // The first kind that matches wins; the size checks come first, so short channel messages
    // reach the controller case.
    if (isIdentityRequest (message))
    {
        const juce::ScopedLock sl (modelLock);
        send (identityReply (model));
    }
    else if (isObjectRequest (message.getRawData(), message.getRawDataSize()))
    {
        answerObjectRequest (message.getRawData(), message.getRawDataSize());
    }
    else if (nameMessageType (message.getRawData(), message.getRawDataSize()) != 0)
    {
        storeObjectInEdit (message.getRawData());
    }
    else if (message.isController())
    {
        takeSequenceController (message);
    }
}

// The value's low half ends a sequence: then the addressed change applies.
void SimulatedInstrument::takeSequenceController (const juce::MidiMessage& message)
{
    const int controllers[] { 110, 111, 112, 113, 114, 118, 119 };
    const auto found = std::find (std::begin (controllers), std::end (controllers), message.getControllerNumber());

    if (found == std::end (controllers))
        return;

    const juce::ScopedLock sl (objectLock);
    // Each channel collects its own seven parts.
    auto& parts = sequenceParts[message.getChannel()];
    parts[(size_t) (found - std::begin (controllers))] = message.getControllerValue();

    // Only controller 119, the last of a sequence, applies the change; the others only store their
    // part.
    if (*found != 119)
        return;

    // The value is 14 bits centred on 8192: parts 64 and 0 give 0, parts 63 and 127 give -1.
    const int kind = parts[0], part = parts[1], value = parts[5] * 128 + parts[6] - 8192;
    constexpr int virtualEntryKind = 9;

    // Applies only to kind 9, part 0, and only while a program is in edit.
    if (kind == virtualEntryKind && part == 0)
        if (const auto inEdit = objectsInEdit.find (programType); inEdit != objectsInEdit.end())
            changeVirtualEntry (inEdit->second, parts[2], parts[3], value);
}

void SimulatedInstrument::storeObjectInEdit (const juce::uint8* bytes)
{
    const int type = nameMessageType (bytes, nameMessageSize);
    // The id here is high digit first, unlike number(): 01 05 gives 133.
    const int id = bytes[6] * 128 + bytes[7];
    const juce::String name (reinterpret_cast<const char*> (bytes + nameStart), (size_t) nameLength);

    const juce::ScopedLock sl (objectLock);

    // The name is stored together with the data of the object of that type in edit; with none in
    // edit, nothing is stored.
    if (const auto inEdit = objectsInEdit.find (type); inEdit != objectsInEdit.end())
        objects[{ type, id }] = { name, inEdit->second };
}

void SimulatedInstrument::setObjectInEdit (int type, const juce::MemoryBlock& data)
{
    const juce::ScopedLock sl (objectLock);
    objectsInEdit[type] = data;
}

std::optional<SimulatedInstrument::HeldObject> SimulatedInstrument::heldObject (int type, int id) const
{
    const juce::ScopedLock sl (objectLock);

    if (const auto held = objects.find ({ type, id }); held != objects.end())
        return held->second;

    return std::nullopt;
}

void SimulatedInstrument::answerObjectRequest (const juce::uint8* bytes, int size)
{
    if (objectAnswers == ObjectAnswers::none)
        return;

    // Type and id are read from bytes 8 to 11 as little-endian 7-bit numbers.
    const int type = number (bytes + 8, 2), id = number (bytes + 10, 2);
    const juce::ScopedLock sl (objectLock);
    const auto held = objects.find ({ type, id });

    if (held == objects.end())
        return send (misbehave (nackReply (type, id, nackObjectNotFound)));

    const auto& object = held->second;

    if (size == infoRequestSize)
        return send (misbehave (objectInfoReply (type, id, (int) object.data.getSize(), object.name)));

    const int offset = number (bytes + 12, 3), length = number (bytes + 15, 3);

    // A zero length, or a chunk reaching past the data, is refused; the size_t sum cannot
    // overflow. With 100 bytes held, offset 90 and length 20 is refused.
    if (length <= 0 || (size_t) offset + (size_t) length > object.data.getSize())
        return send (misbehave (nackReply (type, id, nackSizeOrOffsetBad)));

    // The chunk at offset 0 is answered; later ones are refused as if out of memory, and this
    // refusal skips misbehave().
    if (objectAnswers == ObjectAnswers::refuseLaterChunks && offset > 0)
        return send (nackReply (type, id, nackNoMemory));

    const juce::MemoryBlock chunk (object.data.begin() + offset, (size_t) length);
    send (misbehave (dataChunkReply (type, id, offset, chunk)));
}

juce::MidiMessage SimulatedInstrument::misbehave (const juce::MidiMessage& reply) const
{
    const auto* bytes = reply.getRawData();
    const int size = reply.getRawDataSize();
    juce::MemoryOutputStream out;

    switch (objectAnswers.load())
    {
        case ObjectAnswers::cutShort:
            // Keeps at most the first nine bytes, and the last one is dropped from a shorter
            // message, then closes with F7.
            out.write (bytes, (size_t) juce::jmin (size - 1, 9));
            return finish (out);

        case ObjectAnswers::missingData:
        {
            // Byte 6 is the sub-command; only data chunks, 01, lose data.
            if (bytes[6] != 0x01)
                return reply;

            // Half the packed run kept.
            const int packedBytes = size - 21;
            // The packed run is the size less 21 bytes of head, offset, length, two closing zeros
            // and F7; the larger half is dropped, so 7 packed bytes keep 3.
            return withPackedDataCut (reply, packedBytes - packedBytes / 2);
        }

        case ObjectAnswers::garbage:
        {
            // Seeded by the size, so a reply of a given size always turns into the same noise.
            juce::Random noise (size);
            // The first six bytes, up to 5A, stay; everything after them but the closing F7
            // becomes random 7-bit data.
            out.write (bytes, 6);

            for (int i = 6; i < size - 1; ++i)
                out.writeByte ((char) noise.nextInt (128));

            return finish (out);
        }

        case ObjectAnswers::proper:
        // These answer as given.
        case ObjectAnswers::none:
        case ObjectAnswers::refuseLaterChunks:
            break;
    }

    return reply;
}

juce::MidiMessage SimulatedInstrument::withPackedDataCut (const juce::MidiMessage& reply, int droppedBytes)
{
    const auto* bytes = reply.getRawData();
    const int size = reply.getRawDataSize();
    juce::MemoryOutputStream out;
    // The first 18 bytes are head, offset and length; the length still claims the whole chunk
    // though part of it is gone.
    out.write (bytes, 18);
    out.write (bytes + 18, (size_t) (size - 21 - droppedBytes));
    // The two closing zeros and F7 are kept.
    out.write (bytes + size - 3, 3);
    return { out.getData(), (int) out.getDataSize() };
}

void SimulatedInstrument::holdObject (int type, int id, const juce::String& name, const juce::MemoryBlock& data)
{
    const juce::ScopedLock sl (objectLock);
    objects[{ type, id }] = { name, data };
}

juce::MidiMessage SimulatedInstrument::objectInfoReply (int type, int id, int size, const juce::String& name)
{
    juce::MemoryOutputStream out;
    writeReplyHead (out, 0x05, type, id);
    writeNumber (out, size, 3);
    out.writeByte (0);   // the name begins at byte 16

    // The name is padded or cut to exactly 20 characters, each with its top bit cleared.
    const auto text = name.paddedRight (' ', 20).substring (0, 20);

    for (int i = 0; i < 20; ++i)
        out.writeByte ((char) (text[i] & 0x7F));

    return finish (out);
}

juce::MidiMessage SimulatedInstrument::dataChunkReply (int type, int id, int offset, const juce::MemoryBlock& chunk)
{
    juce::MemoryOutputStream out;
    writeReplyHead (out, 0x01, type, id);
    writeNumber (out, offset, 3);
    writeNumber (out, (int) chunk.getSize(), 3);
    out << packSevenToEight (chunk);
    out.writeByte (0);   // two bytes the instrument closes its data with
    out.writeByte (0);
    return finish (out);
}

juce::MidiMessage SimulatedInstrument::nackReply (int type, int id, int reason)
{
    juce::MemoryOutputStream out;
    writeReplyHead (out, 0x03, type, id);
    out.writeByte ((char) reason);
    return finish (out);
}

void SimulatedInstrument::setModel (Model newModel)
{
    const juce::ScopedLock sl (modelLock);
    model = newModel;
}

juce::MidiMessage SimulatedInstrument::identityReply (Model model)
{
    // Device 00, manufacturer 07, software version 1.0.0.0.
    const juce::uint8 reply[] = { 0xF0, 0x7E, 0x00, 0x06, 0x02, 0x07, model.familyLow, model.familyHigh,
                                  model.memberLow, model.memberHigh, 0x01, 0x00, 0x00, 0x00, 0xF7 };
    return { reply, (int) sizeof (reply) };
}

void SimulatedInstrument::settle() const
{
    // With no callback set, nothing is waited for.
    if (settleSends)
        settleSends();
}

std::vector<SimulatedInstrument::Received> SimulatedInstrument::received() const
{
    // Settles before copying, so messages the plug-in has already queued are included.
    settle();
    const juce::ScopedLock sl (receivedLock);
    return receivedMessages;
}

std::vector<std::vector<int>> SimulatedInstrument::receivedBytes() const
{
    std::vector<std::vector<int>> messages;

    for (const auto& each : received())
    {
        const auto* data = each.message.getRawData();
        messages.emplace_back (data, data + each.message.getRawDataSize());
    }

    return messages;
}

void SimulatedInstrument::clearReceived()
{
    // Settling first keeps messages sent before this call from turning up after it.
    settle();
    const juce::ScopedLock sl (receivedLock);
    receivedMessages.clear();
}

//==============================================================================
void SimulatedInstrument::send (const juce::MidiMessage& message)
{
    queue ({ message, false });
}

void SimulatedInstrument::sendBytes (const std::vector<int>& bytes)
{
    // The framework checks that a message of up to three bytes is a whole one,
    // so short bytes go into a whole message of their length and replace its own.
    static const juce::uint8 wholeOfLength[][3] { { 0xF6 }, { 0xC0, 0 }, { 0x90, 0, 0 } };
    const int size = (int) bytes.size();

    // No bytes, no message.
    if (size == 0)
        return;

    juce::MemoryBlock data ((size_t) size, true);

    // One to three bytes start from a valid message of that length (F6, C0 00, 90 00 00) and are
    // overwritten below; longer blocks start zeroed.
    if (size <= 3)
        data.copyFrom (wholeOfLength[size - 1], 0, (size_t) size);

    juce::MidiMessage message (data.getData(), size);
    auto* raw = const_cast<juce::uint8*> (message.getRawData());

    // Bytes are written into the message in place, so they are sent exactly as given: 0xB0 7
    // starts as C0 00 and becomes B0 07.
    for (int i = 0; i < size; ++i)
        raw[i] = (juce::uint8) bytes[(size_t) i];

    send (message);
}

void SimulatedInstrument::sendPartialFlush()
{
    // An empty message marked to be delivered as a partial system exclusive call with no bytes.
    queue ({ {}, true });
}

juce::MidiMessage SimulatedInstrument::editDump (int command, int target, int part, int index,
                                                const juce::MemoryBlock& data, const juce::MemoryBlock& head)
{
    juce::MemoryOutputStream dump;

    // Twelve head bytes with device 00; then head goes in unpacked and data packed into 7-bit
    // bytes, closed by F7.
    for (int byte : { 0xF0, 0x07, 0x46, 0x01, 0x00, command, 0x00, 0x00, target, part, index, 0x01 })
        dump.writeByte ((char) byte);

    dump << head << packSevenToEight (data);
    dump.writeByte ((char) 0xF7);
    return { dump.getData(), (int) dump.getDataSize() };
}

void SimulatedInstrument::sendEditDump (int command, int target, int part, int index, const juce::MemoryBlock& data,
                                        const juce::MemoryBlock& head)
{
    send (editDump (command, target, part, index, data, head));
}

void SimulatedInstrument::queue (Outgoing next)
{
    {
        const juce::ScopedLock sl (queueLock);
        outgoing.push_back (std::move (next));
        // Counted under the lock before the wake, so waitUntilSent() sees the message at once.
        ++undelivered;
    }

    sender->notify();
}

bool SimulatedInstrument::takeNext (Outgoing& next)
{
    const juce::ScopedLock sl (queueLock);

    if (outgoing.empty())
        return false;

    next = std::move (outgoing.front());
    outgoing.pop_front();
    return true;
}

void SimulatedInstrument::deliver (Outgoing next)
{
    // While silent, a message is dropped but still counted as delivered.
    if (! silent)
    {
        next.message.setTimeStamp (MillisecondClock::now() * 0.001);

        // The callback runs under the lock, so disconnect() waits for any delivery in progress.
        const juce::ScopedLock sl (listenerLock);

        if (listener != nullptr && next.partialFlush)
            listener->handlePartialSysexMessage (nullptr, nullptr, 0, next.message.getTimeStamp());
        else if (listener != nullptr)
            listener->handleIncomingMidiMessage (nullptr, next.message);
    }

    // The last delivery of a run wakes waitUntilSent().
    if (--undelivered == 0)
        drained.signal();
}

bool SimulatedInstrument::waitUntilSent (int timeoutMilliseconds)
{
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;

    // Waits in 10 ms slices and checks the count again each time; a time-out of 0 returns true
    // only if nothing is pending.
    while (undelivered > 0)
    {
        const auto now = juce::Time::getMillisecondCounter();

        if (now >= deadline)
            return false;

        drained.wait ((int) juce::jmin<juce::uint32> (deadline - now, 10));
    }

    return true;
}

//==============================================================================
void SimulatedInstrument::connect (juce::MidiInputCallback& newListener)
{
    const juce::ScopedLock sl (listenerLock);
    listener = &newListener;
}

void SimulatedInstrument::disconnect (juce::MidiInputCallback& oldListener)
{
    const juce::ScopedLock sl (listenerLock);

    // Only the listener that is connected is removed, so a stale disconnect leaves a newer
    // listener in place.
    if (listener == &oldListener)
        listener = nullptr;
}

bool SimulatedInstrument::isListenedToBy (const juce::MidiInputCallback& someListener) const
{
    const juce::ScopedLock sl (listenerLock);
    return listener == &someListener;
}
