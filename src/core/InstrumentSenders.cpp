// The controller's senders of the instrument's own messages.
#include "core/CharacterCode.h"
#include "core/ControlSequence.h"
#include "core/InstrumentMessages.h"
#include "core/MidiCntrState.h"
#include "objects/ObjectTypeCode.h"
#include "objects/TransferMessages.h"

namespace
{
    constexpr int nameMessageSize = 31;
    constexpr int nameCharacters = 16;
    constexpr juce::uint8 nameField = 0x11;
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
    const int sent = controlSequenceValue (editField, part1, part2, part3, part4, part5, value);
    ports->sendBlockNow (controlSequenceBlock (buildControlSequence (channel, part1, part2, part3, part4, part5, sent)));
}

void MidiCntrState::sendSelectSequence (int channel, int part5, int value)
{
    ports->sendBlockNow (controlSequenceBlock (buildControlSequence (channel, 1, 0, 0, 0, part5, value)));
}

int MidiCntrState::controlSequenceValue (juce::uint8 editField, juce::uint8 part1, juce::uint8 part2, juce::uint8 part3,
                                         juce::uint8 part4, juce::uint8 part5, int value) const
{
    // The instrument takes this address with the opposite sign of the control that edits it.
    const bool negatedAddress = editField == 6 && part1 == 1 && part2 == 0 && part3 == 1 && part4 == 0 && part5 == 19;

    return negatedAddress ? -value : value;
}
