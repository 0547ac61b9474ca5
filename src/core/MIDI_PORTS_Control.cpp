/*
 * Keeps the MIDI device lists and at most one open input and one open output, and carries sends
 * from any thread to that output. Each send posts its bytes and due time into the outbox and wakes
 * the sender. The sender calls sendTaken, which either hands the bytes to the open output under
 * outputLock or passes a program select through the throttle. An output change first waits until
 * earlier sends have gone out, then takes the port out of its entry under outputLock before
 * deleting it. List entries are reference counted, so a list update keeps the open ports of
 * devices still present.
 */
#include "core/MIDI_PORTS_Control.h"

#include <cmath>

#include "core/InstrumentMessages.h"
#include "core/MidiOutputSender.h"
#include "core/MillisecondClock.h"

namespace
{
    // This count sizes the throttle's per-channel blocks and bounds the channels sendProgramSelect
    // accepts.
    constexpr int channelCount = 16;
    constexpr double millisecondsPerSecond = 1000.0;

    juce::StringArray namesOf (const juce::Array<juce::MidiDeviceInfo>& devices)
    {
        juce::StringArray names;

        for (const auto& device : devices)
            names.add (device.name);

        return names;
    }
}

MIDI_PORTS_Control::MIDI_PORTS_Control (MidiDeviceSystem& deviceSystem)
    : devices (deviceSystem)
{
    // The blocks are zero-filled, so no channel starts marked or with a pending program.
    pendingProgramHigh.setSize (channelCount, true);
    pendingProgramLow.setSize (channelCount, true);
    programSendPending.setSize (channelCount, true);
    sending.ensureSize (1024);
    // The sender is created last because it works on this object.
    sender = std::make_unique<Sender> (*this);
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    // The ports are closed while the sender still exists, because closing the output waits for it
    // to finish sending.
    closeDevice (true, inputIndex);
    closeDevice (false, outputIndex);
    sender.reset();

    inputs.clear();

    // The entries are released after the lock is left, so destroying them, which closes their
    // ports, runs outside outputLock.
    juce::ReferenceCountedArray<MidiDeviceListEntry> released;
    {
        const juce::ScopedLock sl (outputLock);
        outputs.swapWith (released);
    }
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> MIDI_PORTS_Control::availableDevices (bool isInput) const
{
    return devices.availableDevices (isInput);
}

juce::StringArray MIDI_PORTS_Control::availableDeviceNames (bool isInput) const
{
    return namesOf (availableDevices (isInput));
}

void MIDI_PORTS_Control::openInputDevice (int index, juce::MidiInputCallback& callback)
{
    // The input is marked closed up front, so an index out of range leaves it closed.
    inputIndex = -1;
    inputOpen = false;
    inputNames = availableDeviceNames (true);

    if (! juce::isPositiveAndBelow (index, inputs.size()))
        return;

    auto* entry = inputs.getObjectPointerUnchecked (index);
    // The old port is dropped before reopening, for systems that open a device only once.
    entry->openInput.reset();
    entry->openInput = devices.openInput (entry->info.identifier, callback);

    if (entry->openInput == nullptr)
        return;

    inputOpen = true;
    entry->openInput->start();
    inputIndex = index;
}

void MIDI_PORTS_Control::openOutputDevice (int index)
{
    // Messages queued for the current output reach it before that output is taken out.
    waitUntilSent();
    outputNames = availableDeviceNames (false);

    // operator[] gives null for an index out of range. The Ptr keeps the entry alive even if a
    // list update replaces it meanwhile.
    MidiDeviceListEntry::Ptr entry = outputs[index];
    std::unique_ptr<MidiOutputPort> previous;
    {
        // The sender checks outputOpen under this lock, so once it is cleared no send can reach
        // the port being removed.
        const juce::ScopedLock sl (outputLock);
        outputIndex = -1;
        outputOpen = false;

        if (entry != nullptr)
            previous = std::move (entry->openOutput);
    }

    // Closing the port first lets systems that allow a device to be opened only once reopen it.
    previous.reset();

    if (entry == nullptr)
        return;

    sender->start();
    auto opened = devices.openOutput (entry->info.identifier);

    if (opened == nullptr)
        return;

    // The port, index and flag are set together under the lock, so the sender never sees one
    // without the others.
    const juce::ScopedLock sl (outputLock);
    entry->openOutput = std::move (opened);
    outputIndex = index;
    outputOpen = true;
}

void MIDI_PORTS_Control::closeDevice (bool isInput, int index)
{
    if (isInput)
    {
        if (! juce::isPositiveAndBelow (index, inputs.size()))
            return;

        auto& input = inputs.getObjectPointerUnchecked (index)->openInput;

        if (input == nullptr)
            return;

        input->stop();
        input.reset();
        inputOpen = false;
        return;
    }

    if (! juce::isPositiveAndBelow (index, outputs.size()))
        return;

    // Pending sends go out before the port is taken away. The port held in closing is deleted on
    // return, outside the lock.
    waitUntilSent();
    std::unique_ptr<MidiOutputPort> closing;
    {
        const juce::ScopedLock sl (outputLock);
        closing = std::move (outputs.getObjectPointerUnchecked (index)->openOutput);

        if (closing == nullptr)
            return;

        outputOpen = false;
    }
}

void MIDI_PORTS_Control::updateDeviceList (bool isInput)
{
    updateDeviceList (isInput, availableDevices (isInput));
}

void MIDI_PORTS_Control::updateDeviceList (bool isInput, const juce::Array<juce::MidiDeviceInfo>& present)
{
    auto& list = isInput ? inputs : outputs;

    // Entries are compared in order, so a reordered list counts as changed.
    const auto unchanged = [&]
    {
        if (present.size() != list.size())
            return false;

        for (int i = 0; i < present.size(); ++i)
            if (! (present.getReference (i) == list.getObjectPointerUnchecked (i)->info))
                return false;

        return true;
    };

    if (unchanged())
        return;

    juce::ReferenceCountedArray<MidiDeviceListEntry> replacement;

    for (const auto& device : present)
    {
        MidiDeviceListEntry::Ptr kept;

        // A device whose info matches an old entry keeps that entry and its open ports. A device
        // listed twice shares one entry.
        for (auto* entry : list)
            if (entry->info == device)
            {
                kept = entry;
                break;
            }

        if (kept == nullptr)
            kept = new MidiDeviceListEntry (device);

        replacement.add (kept);
    }

    {
        // The sender reads outputs under outputLock through openOutputPort, so the swap happens
        // under that lock too.
        const juce::ScopedLock sl (outputLock);
        list.swapWith (replacement);
    }
    // `replacement` now holds the old list: entries it alone holds close their devices here.
}

//==============================================================================
MidiOutputPort* MIDI_PORTS_Control::openOutputPort() const
{
    // getObjectPointer gives null for any index out of range, including -1.
    if (auto* entry = outputs.getObjectPointer (outputIndex))
        return entry->openOutput.get();

    return nullptr;
}

bool MIDI_PORTS_Control::waitUntilSent (int timeoutMilliseconds)
{
    // No output was ever open: what waits (program selects, which the
    // throttle takes note of) is handled here as the sender would handle it.
    if (sender->passInsteadOfThread())
        return true;

    // The end of what was posted before this call is the target. Sends posted afterwards do not
    // extend the wait.
    const auto sentBefore = outbox.claimedEnd();
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) timeoutMilliseconds;
    sender->wakeNow();

    // The loop polls in 1 ms waits until the outbox has been taken up to that mark, or the
    // deadline passes.
    while (! outbox.hasTakenUpTo (sentBefore))
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;

        sender->waitForPass (1);
    }

    return true;
}

//==============================================================================
void MIDI_PORTS_Control::sendBytesAt (const juce::uint8* bytes, int size, double dueMs) noexcept
{
    queueBytesAt (bytes, size, dueMs);
    wakeSender();
}

void MIDI_PORTS_Control::queueBytesAt (const juce::uint8* bytes, int size, double dueMs) noexcept
{
    // While no output is open, sends are dropped rather than queued.
    if (! outputOpen || bytes == nullptr || size <= 0)
        return;

    // A lone MIDI timing clock byte is posted as its own kind. Every other message is posted as a
    // plain message.
    constexpr juce::uint8 clockTick = 0xF8;
    const auto kind = size == 1 && bytes[0] == clockTick ? InstrumentOutbox::Kind::clockTick
                                                         : InstrumentOutbox::Kind::message;
    outbox.post (kind, dueMs, bytes, size);
}

void MIDI_PORTS_Control::wakeSender() noexcept
{
    sender->wake();
}

void MIDI_PORTS_Control::sendBytes (const juce::uint8* bytes, int size) noexcept
{
    sendBytesAt (bytes, size, (double) MillisecondClock::now());
}

void MIDI_PORTS_Control::sendBlockNow (const juce::MidiBuffer& block) noexcept
{
    // Passing milliseconds as the rate makes each sample position count in milliseconds: an event
    // at position 5 goes 5 ms from now.
    sendBlock (block, (double) MillisecondClock::now(), millisecondsPerSecond);
}

void MIDI_PORTS_Control::sendBlock (const juce::MidiBuffer& block, double startMs, double samplesPerSecond) noexcept
{
    if (! outputOpen)
        return;

    for (const auto event : block)
        queueBytesAt (event.data, event.numBytes, startMs + event.samplePosition * millisecondsPerSecond / samplesPerSecond);

    wakeSender();
}

void MIDI_PORTS_Control::sendSysexPayload (const juce::MemoryBlock& payload) noexcept
{
    sendInstrumentMessage (static_cast<const juce::uint8*> (payload.getData()), payload.getSize(), true);
}

void MIDI_PORTS_Control::sendInstrumentMessage (const juce::uint8* body, size_t count, bool closed) noexcept
{
    if (! outputOpen)
        return;

    // This buffer holds the header bytes that come before the command byte. writeLead fills them
    // in with the device id.
    juce::uint8 lead[InstrumentSysexHeader::commandByte];
    InstrumentSysexHeader::writeLead (lead, sysexDeviceId);
    const int bodyEnd = InstrumentSysexHeader::commandByte + (int) count;

    // The message length is the header, plus count body bytes, plus an F7 when closed. The lambda
    // yields byte i: header bytes first, then body bytes cut by dataByte, then sysexEnd at index
    // bodyEnd.
    outbox.post (InstrumentOutbox::Kind::message, (double) MillisecondClock::now(), bodyEnd + (closed ? 1 : 0),
                 [&] (int i)
                 {
                     if (i < InstrumentSysexHeader::commandByte)
                         return lead[i];

                     return i < bodyEnd ? dataByte (body[i - InstrumentSysexHeader::commandByte]) : sysexEnd;
                 });
    wakeSender();
}

void MIDI_PORTS_Control::sendControlSequence (const ControlSequenceTriples& triples, double dueMs) noexcept
{
    for (const auto& message : controlSequenceMessages (triples))
        queueBytesAt (message.data(), (int) message.size(), dueMs);

    wakeSender();
}

void MIDI_PORTS_Control::sendProgramSelect (int channel, int value) noexcept
{
    if (! juce::isPositiveAndBelow (channel, channelCount))
        return;

    // The value is split into 7-bit halves, for example 300 becomes 2 and 44. The select is not
    // gated by outputOpen, so the throttle's state stays current even while no output is open.
    const juce::uint8 select[] { (juce::uint8) channel, (juce::uint8) (value / 128), (juce::uint8) (value % 128) };
    outbox.post (InstrumentOutbox::Kind::programSelect, (double) MillisecondClock::now(), select, (int) sizeof (select));
    wakeSender();
}

//==============================================================================
void MIDI_PORTS_Control::sendTaken (const InstrumentOutbox::Taken& message)
{
    // The bytes of a program select are the channel, high and low values as sendProgramSelect
    // posted them.
    if (message.kind == InstrumentOutbox::Kind::programSelect)
        throttleProgramSelect (message.bytes[0], message.bytes[1], message.bytes[2], message.dueMs);
    else
        sendToOutput (message.bytes, message.size, message.dueMs);
}

void MIDI_PORTS_Control::sendToOutput (const juce::uint8* bytes, int size, double dueMs)
{
    // The message goes alone at its due time; the output's own timer holds it until then.
    sending.clear();
    // The event is added at sample 0 and sent at the rate millisecondsPerSecond, so the port sends
    // it at exactly dueMs. If addEvent takes nothing from the bytes, nothing is sent.
    sending.addEvent (bytes, size, 0);

    if (sending.isEmpty())
        return;

    // outputOpen is checked again under the lock, because a port change may have closed the output
    // since the message was posted.
    const juce::ScopedLock sl (outputLock);

    if (! outputOpen)
        return;

    if (auto* port = openOutputPort())
        port->sendBlockOfMessages (sending, dueMs, millisecondsPerSecond);
}

// The first select of a channel goes at once and marks it. A select of a
// marked channel goes at once too if the throttle is not waiting, and (re)starts
// the 100 ms wait; when the wait ends, the latest select of every marked
// channel goes out once more and the marks are cleared.
void MIDI_PORTS_Control::throttleProgramSelect (int channel, juce::uint8 high, juce::uint8 low, double calledAtMs)
{
    // The latest value is stored even when it is not sent now, so the throttle's end sends the
    // newest program.
    pendingProgramHigh[channel] = (char) high;
    pendingProgramLow[channel] = (char) low;

    // Example on channel 3: a select at 0 ms is unmarked, so it is sent and the channel marked. At
    // 20 ms it is marked but the throttle is not waiting, so it is sent and the wait ends at 120.
    // At 50 ms the throttle is waiting, so the end moves to 150 and nothing is sent. At 150 the 50
    // ms value goes out.
    if (isMarked (channel))
    {
        const bool waiting = throttleEndsAt.has_value();
        throttleEndsAt = calledAtMs + throttleMilliseconds;

        if (waiting)
            return;
    }

    programSendPending[channel] = 1;
    sendThrottledProgram (channel, calledAtMs);
}

void MIDI_PORTS_Control::sendDueThrottledPrograms()
{
    const auto now = (double) MillisecondClock::now();

    // Nothing is sent before the wait has ended.
    if (! throttleEndsAt.has_value() || now < *throttleEndsAt)
        return;

    throttleEndsAt.reset();

    for (int channel = 0; channel < channelCount; ++channel)
    {
        if (isMarked (channel))
        {
            sendThrottledProgram (channel, now);
            programSendPending[channel] = 0;
        }
    }
}

int MIDI_PORTS_Control::millisecondsUntilThrottleEnds() const
{
    if (! throttleEndsAt.has_value())
        return -1;

    // The time left is rounded up and kept at least 1, so a wake never comes early. For example,
    // 0.3 ms left gives 1.
    return juce::jmax (1, (int) std::ceil (*throttleEndsAt - (double) MillisecondClock::now()));
}

bool MIDI_PORTS_Control::isMarked (int channel) const
{
    // The byte is read as signed, and only a positive value marks the channel.
    return (juce::int8) programSendPending[channel] > 0;
}

void MIDI_PORTS_Control::sendThrottledProgram (int channel, double dueMs)
{
    // The leading zeros are the header's place, which writeLead fills. The channel and both
    // program halves are cut to 7 bits, and sysexEnd closes the message.
    juce::uint8 message[] { 0, 0, 0, 0, 0, SysexCommand::programSelect, dataByte (channel),
                            dataByte ((juce::uint8) pendingProgramHigh[channel]),
                            dataByte ((juce::uint8) pendingProgramLow[channel]), sysexEnd };
    InstrumentSysexHeader::writeLead (message, sysexDeviceId);
    sendToOutput (message, (int) sizeof (message), dueMs);
}
