// What the instrument plays and sends, on the MIDI input port's thread.
#include "core/MidiCntrState.h"
#include "core/ChannelMessage.h"
#include "core/PluginThreads.h"
#include "parameters/ParamTypes.h"

namespace
{
    constexpr juce::uint8 sysexStart = 0xF0, sysexFinish = 0xF7, midiClock = 0xF8;
    constexpr int bankSelectMsb = 0, modulation = 1, bankSelectLsb = 32, allNotesOff = 123;
}

// Runs on the input port's thread. When muted, every message is dropped. When copying to the host,
// copyForHost can stop a message before it reaches the state.
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage& message)
{
    const PluginThreads::Scope theInputsThread;

    if (inputMuted)
        return;

    // Parsed once here and handed to both steps.
    const auto channelMessage = ChannelMessage::parse (message.getRawData(), message.getRawDataSize());

    if (midiInToHost && ! copyForHost (message, channelMessage))
        return;

    takeIntoState (message, channelMessage);
}

// Puts what the host should hear into the host-bound buffer; false when the
// message goes no further.
bool MidiCntrState::copyForHost (const juce::MidiMessage& message, const ChannelMessage& channelMessage)
{
    const auto* bytes = message.getRawData();
    const int size = message.getRawDataSize();

    switch (channelMessage.kind)
    {
        case ChannelMessage::controller:
            // Of all controllers, only bank select MSB and LSB and modulation are copied to the
            // host. Every controller still goes on to the state.
            if (channelMessage.data1 == bankSelectMsb || channelMessage.data1 == modulation
                 || channelMessage.data1 == bankSelectLsb)
                hostBound.add (message);
            return true;

        // Pitch bend and pressure belong to the playing as much as the notes do.
        case ChannelMessage::noteOff:
        case ChannelMessage::noteOn:
        case ChannelMessage::programChange:
        case ChannelMessage::pitchBend:
        case ChannelMessage::channelPressure:
        case ChannelMessage::polyPressure:
            hostBound.add (message);
            return true;

        default:
            // Other messages are not copied. A clock byte (first byte 0xF8) ends here; everything
            // else still goes on to takeIntoState.
            return ! (size > 0 && bytes[0] == midiClock);
    }
}

void MidiCntrState::takeIntoState (const juce::MidiMessage& message, const ChannelMessage& channelMessage)
{
    const auto* bytes = message.getRawData();
    const int size = message.getRawDataSize();
    const int channel = channelMessage.channel;

    switch (channelMessage.kind)
    {
        case ChannelMessage::noteOff:
        case ChannelMessage::noteOn:
            handleNoteMessage (message);
            return;

        case ChannelMessage::controller:
        {
            const int controller = channelMessage.data1, value = channelMessage.data2;

            // All-notes-off and bank select MSB never change the state. The bank LSB is only
            // stored, to be combined with the channel's next program change.
            if (controller == allNotesOff || controller == bankSelectMsb)
                return;

            if (controller == bankSelectLsb)
            {
                instrumentBankLsb.set (channel, (juce::uint8) value);
                return;
            }

            handleControllerChange (channel, controller, value);

            // The GUI word carries the controller number in the high byte: a modulation value of
            // 64 gives 1 << 8 | 64 = 320.
            if (controller == modulation)
                postGuiEvent (guiStateWord (0xB0, channel, modulation << 8 | value));

            return;
        }

        case ChannelMessage::programChange:
            handleProgramChange (channel, channelMessage.data1);
            return;

        case ChannelMessage::pitchBend:
            // Rebuilds the 14-bit bend from data2 (high seven bits) and data1 (low seven). For
            // example, data1 0 and data2 64 give 8192.
            postGuiEvent (guiStateWord (0xE0, channel, channelMessage.data2 << 7 | channelMessage.data1));
            return;

        default:
            break;
    }

    // Pressure, system messages and bytes that are no whole channel message
    // only ever continue a system-exclusive message that is being assembled.
    if (size > 0 && bytes[0] == sysexStart)
        sysexAssembly.clearQuick();
    else if (size <= 0 || sysexAssembly.isEmpty())
        return;

    // A start byte discards any half-built message and begins a new one. Other bytes are appended
    // only while an assembly is under way. An empty message, or one arriving with nothing under
    // way, is dropped before this line.
    appendToSysexAssembly (bytes, size);

    // A message split over several calls accumulates until the bytes end with 0xF7. It is then
    // handled once and cleared.
    if (! sysexAssembly.isEmpty() && sysexAssembly.getFirst() == sysexStart && sysexAssembly.getLast() == sysexFinish)
    {
        handleSysexMessage (sysexAssembly);
        sysexAssembly.clearQuick();
    }
}

void MidiCntrState::appendToSysexAssembly (const juce::uint8* bytes, int size)
{
    // Written as a subtraction so the sum cannot overflow. A message that would pass the limit
    // throws away the whole assembly, so it is never handled.
    if (size > sysexAssemblyLimit - sysexAssembly.size())
    {
        sysexAssembly.clearQuick();
        return;
    }

    sysexAssembly.addArray (bytes, size);
}

// The bytes passed in are ignored: whatever the assembly holds so far is handled, even without its
// 0xF7, and then cleared.
void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double)
{
    if (sysexAssembly.isEmpty())
        return;

    handleSysexMessage (sysexAssembly);
    sysexAssembly.clearQuick();
}

void MidiCntrState::handleNoteMessage (const juce::MidiMessage& message)
{
    const auto note = ChannelMessage::parse (message.getRawData(), message.getRawDataSize());

    // Note-on posts the note in the high byte and the velocity in the low one (note 60, velocity
    // 100 gives 15460). Note-off posts the note with a zero low byte.
    if (note.kind == ChannelMessage::noteOn)
        postGuiEvent (guiStateWord (0x90, note.channel, note.data1 << 8 | note.data2));
    else if (note.kind == ChannelMessage::noteOff)
        postGuiEvent (guiStateWord (0x80, note.channel, note.data1 << 8));
}

void MidiCntrState::handleProgramChange (int channel, int program)
{
    instrumentProgramNumber.set (channel, (juce::uint8) program);
    // The bank LSB and program make one number: LSB 1 with program 5 gives 1 * 128 + 5 = 133.
    const int full = instrumentBankLsb[channel] * 128 + instrumentProgramNumber[channel];

    // Compared with the last program received on this channel, so a repeat of it changes nothing.
    if (full == lastInstrumentProgram[channel])
        return;

    lastInstrumentProgram.set (channel, (juce::int16) full);
    const int row = ParamRowNumber::strip (channel, ParamRowNumber::program);

    if (programChangeAutomation)
    {
        // With automation on, the change goes only through setParameter; nothing below runs.
        setParameter (row, full, false);
        return;
    }

    // Read before selecting. When it already equals the new program, the program is still
    // selected, but no rows are queued and no change is posted.
    const int old = paramValue[row];
    selectProgram (full, paramChannel[row]);

    if (old == full)
        return;

    queueProgramRows (row, full);
    postParameterChanged (row, full);
}
