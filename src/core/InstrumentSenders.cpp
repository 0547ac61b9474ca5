// The controller's senders of the instrument's own messages.
#include "core/CharacterCode.h"
#include "core/ControlSequence.h"
#include "core/InstrumentMessages.h"
#include "core/MidiCntrState.h"
#include "core/MillisecondClock.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgramObject.h"
#include "objects/TransferMessages.h"

namespace
{
    constexpr int nameMessageSize = 31;
    constexpr int nameCharacters = 16;
    constexpr juce::uint8 nameField = 0x11;

    constexpr int masterTempoBlock = 3, masterTempoAt = 23, defaultTempoBpm = 120;

    // Sets one switch bit and keeps every other bit where it is.
    juce::uint8 withBit (juce::uint8 x, int bit) noexcept { return (juce::uint8) (x | 1 << bit); }
}

void MidiCntrState::sendInstrumentSysex (const juce::uint8* payload, int length)
{
    // The caller's first four bytes stand in for the header; the command is payload byte 4.
    constexpr int commandInPayload = 4;

    if (payload == nullptr || length <= commandInPayload)
        return;

    // The message ends at its first F7; a byte of 0x80 or more before it would
    // break the message on the wire, so it goes out as its low 7 bits.
    const auto* body = payload + commandInPayload;
    const auto* end = std::find (body, payload + length, sysexEnd);
    ports->sendInstrumentMessage (body, (size_t) (end - body), end != payload + length);
}

void MidiCntrState::sendNameMessage (int objectRequestKind, int id, int target, const juce::String& name)
{
    if (id < 1)
        return;

    juce::uint8 message[nameMessageSize] {};
    InstrumentSysexHeader::writeLead (message, ports->sysexDeviceId);
    message[InstrumentSysexHeader::commandByte] = dataByte (objectRequestKind);
    message[6] = dataByte (id >> 7);
    message[7] = dataByte (id);
    message[8] = dataByte (target);
    message[11] = nameField;

    auto* codes = message + 12;
    writeBlankPaddedName (codes, nameCharacters, name);

    // Codes 0x80..0x9F are names' own, but nothing of 0x80 or more travels inside system exclusive.
    for (int i = 0; i < nameCharacters; ++i)
        if (codes[i] >= 0x80)
            codes[i] = ' ';

    message[nameMessageSize - 1] = sysexEnd;
    ports->sendBytes (message, nameMessageSize);
}

void MidiCntrState::requestObject (int objectRequestKind, int id)
{
    if (id <= 0 || (objectRequestKind != SysexCommand::programData && objectRequestKind != SysexCommand::setupData))
        return;

    const int type = objectRequestKind == SysexCommand::programData ? ObjectTypeCode::program : ObjectTypeCode::setup;

    objects.fifo->prepareTransfer (type, id, id, TransferState::fetchOne);

    const auto payload = objectInfoRequestPayload (type, id);
    sendInstrumentSysex (static_cast<const juce::uint8*> (payload.getData()), (int) payload.getSize());
}

void MidiCntrState::sendControlSequence (juce::uint8 editField, juce::uint8 part1, juce::uint8 channel, juce::uint8 part2,
                                         juce::uint8 part3, juce::uint8 part4, juce::uint8 part5, int value)
{
    const int sent = controlSequenceValue (editField, part1, channel, part2, part3, part4, part5, value);
    ports->sendControlSequence (buildControlSequence (channel, part1, part2, part3, part4, part5, sent),
                                (double) MillisecondClock::now());
}

void MidiCntrState::sendSelectSequence (int channel, int part5, int value)
{
    ports->sendControlSequence (buildControlSequence (channel, 1, 0, 0, 0, part5, value), (double) MillisecondClock::now());
}

int MidiCntrState::controlSequenceValue (juce::uint8 editField, juce::uint8 part1, juce::uint8 channel, juce::uint8 part2,
                                         juce::uint8 part3, juce::uint8 part4, juce::uint8 part5, int value)
{
    if (editField == 0)
        return value;

    if (part1 == 5)
        return part5 == 24 && part3 == 5 && part2 == 0 && part4 == 0 ? (value != 0 ? 0 : masterTempoValue()) : value;

    if (part1 != 1)
        return value;

    // The instrument takes this address with the opposite sign of the control that edits it.
    if (editField == 6 && part5 == 19 && part3 == 1 && part2 == 0 && part4 == 0)
        return -value;

    // The switches and AUX levels the channel strip shows live in the program's
    // bytes: the change is made there first, and the byte as it then stands is sent.
    const auto editedByte = [this, channel] (int position, auto change) -> int
    {
        if (! juce::isPositiveAndBelow ((int) channel, objects.editBuffers.size()))
            return 0;

        auto& buffer = *objects.editBuffers[channel];
        const juce::ScopedLock guard (buffer.editLock);

        if (! juce::isPositiveAndBelow (position, (int) buffer.image.getSize()))
            return 0;

        auto& byte = static_cast<juce::uint8*> (buffer.image.getData())[position];
        byte = change (byte);
        return byte;
    };

    const int bit = editField - 1;

    if (part3 == 5 && part2 == 0 && part4 == 0 && part5 == 0 && value == 1)
        return editedByte (ProgramObject::outputSwitches, [bit] (juce::uint8 x) { return bit < 3 ? withBit (x, bit) : x; });

    if (part3 == 1 && part2 == 0 && part4 == 0 && part5 == 2 && value == 1)
        return editedByte (ProgramObject::layerSwitches, [bit] (juce::uint8 x) { return bit < 5 ? withBit (x, bit) : x; });

    if (part3 == 5 && part4 == 0 && (part5 == 2 || part5 == 3))
        return editedByte (part5 == 2 ? ProgramObject::auxOneLevel : ProgramObject::auxTwoLevel, [editField, value] (juce::uint8 x)
        {
            // Bit 7 is the AUX output switch, bits 0..6 the level.
            if (editField == 2) return (juce::uint8) ((x & 0x7F) | (value & 1) << 7);
            if (editField == 1) return (juce::uint8) ((x & 0x80) | (value & 0x7F));
            return x;
        });

    return value;
}

int MidiCntrState::masterTempoValue() const
{
    // Tempo x 100 in master block 3; below 1 bpm it stands for the default of 120.
    const int tempo = ObjectBytes::of (objects.master->copyOfBlock (masterTempoBlock)).be16 (masterTempoAt);
    return tempo < 100 ? defaultTempoBpm : tempo / 100;
}
