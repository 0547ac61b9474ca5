#include "core/MIDI_PORTS_Control.h"
#include "core/InstrumentMessages.h"
#include "core/MillisecondClock.h"

namespace
{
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
    pendingProgramHigh.setSize (channelCount, true);
    pendingProgramLow.setSize (channelCount, true);
    programSendPending.setSize (channelCount, true);
}

MIDI_PORTS_Control::~MIDI_PORTS_Control()
{
    stopTimer();
    closeDevice (true, inputIndex);
    closeDevice (false, outputIndex);

    inputs.clear();

    juce::ReferenceCountedArray<MidiDeviceListEntry> released;
    {
        const juce::ScopedLock sl (outputLock);
        outputs.swapWith (released);
    }
}

//==============================================================================
juce::StringArray MIDI_PORTS_Control::availableDeviceNames (bool isInput) const
{
    return namesOf (devices.availableDevices (isInput));
}

void MIDI_PORTS_Control::openInputDevice (int index, juce::MidiInputCallback& callback)
{
    inputIndex = -1;
    inputOpen = false;
    inputNames = availableDeviceNames (true);

    if (! juce::isPositiveAndBelow (index, inputs.size()))
        return;

    auto* entry = inputs.getObjectPointerUnchecked (index);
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
    outputNames = availableDeviceNames (false);

    MidiDeviceListEntry::Ptr entry = outputs[index];
    std::unique_ptr<MidiOutputPort> previous;
    {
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

    auto opened = devices.openOutput (entry->info.identifier);

    if (opened == nullptr)
        return;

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
    const auto present = devices.availableDevices (isInput);
    auto& list = isInput ? inputs : outputs;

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
        const juce::ScopedLock sl (outputLock);
        list.swapWith (replacement);
    }
    // `replacement` now holds the old list: entries it alone holds close their devices here.
}

//==============================================================================
MidiOutputPort* MIDI_PORTS_Control::openOutputPort() const
{
    if (auto* entry = outputs.getObjectPointer (outputIndex))
        return entry->openOutput.get();

    return nullptr;
}

void MIDI_PORTS_Control::sendBlockNow (const juce::MidiBuffer& block)
{
    sendBlock (block, (double) MillisecondClock::now(), millisecondsPerSecond);
}

void MIDI_PORTS_Control::sendBlock (const juce::MidiBuffer& block, double startMs, double samplesPerSecond)
{
    if (! outputOpen)
        return;

    const juce::ScopedLock sl (outputLock);

    if (! outputOpen)
        return;

    if (auto* port = openOutputPort())
        port->sendBlockOfMessages (block, startMs, samplesPerSecond);
}

void MIDI_PORTS_Control::sendBytes (const juce::uint8* bytes, int size)
{
    if (! outputOpen || bytes == nullptr || size <= 0)
        return;

    juce::MidiBuffer block;
    block.addEvent (bytes, size, 0);
    sendBlockNow (block);
}

void MIDI_PORTS_Control::sendSysexPayload (const juce::MemoryBlock& payload)
{
    sendInstrumentMessage (static_cast<const juce::uint8*> (payload.getData()), payload.getSize(), true);
}

void MIDI_PORTS_Control::sendInstrumentMessage (const juce::uint8* body, size_t count, bool closed)
{
    if (! outputOpen)
        return;

    juce::HeapBlock<juce::uint8> message (count + 6);
    InstrumentSysexHeader::writeLead (message, sysexDeviceId);
    int size = InstrumentSysexHeader::commandByte;

    for (size_t i = 0; i < count; ++i)
        message[size++] = dataByte (body[i]);

    if (closed)
        message[size++] = sysexEnd;

    sendBytes (message, size);
}

//==============================================================================
void MIDI_PORTS_Control::sendProgramSelect (int channel, int value)
{
    if (! juce::isPositiveAndBelow (channel, channelCount))
        return;

    const juce::ScopedLock sl (throttleLock);

    pendingProgramHigh[channel] = (char) (value / 128);
    pendingProgramLow[channel] = (char) (value % 128);

    if (isMarked (channel))
    {
        const bool waiting = isTimerRunning();
        stopTimer();
        startTimer (throttleMilliseconds);

        if (waiting)
            return;
    }

    programSendPending[channel] = 1;
    sendThrottledProgram (channel);
}

void MIDI_PORTS_Control::timerCallback()
{
    const juce::ScopedLock sl (throttleLock);
    stopTimer();

    for (int channel = 0; channel < channelCount; ++channel)
    {
        if (isMarked (channel))
        {
            sendThrottledProgram (channel);
            programSendPending[channel] = 0;
        }
    }
}

bool MIDI_PORTS_Control::isMarked (int channel) const
{
    return (juce::int8) programSendPending[channel] > 0;
}

void MIDI_PORTS_Control::sendThrottledProgram (int channel)
{
    const juce::uint8 payload[] { SysexCommand::programSelect, (juce::uint8) channel,
                                  (juce::uint8) pendingProgramHigh[channel], (juce::uint8) pendingProgramLow[channel] };
    sendSysexPayload (juce::MemoryBlock (payload, sizeof (payload)));
}
