// The edit data the instrument sends when its panel changes a channel's
// program, the master data or the setup in edit.
#include "core/InstrumentMessages.h"
#include "core/MidiCntrState.h"
#include "objects/ObjectSysexPacking.h"
#include "parameters/ParamTypes.h"

namespace
{
    constexpr int targetByte = 8, partByte = 9, indexByte = 10, modeByte = 11, dataStart = 12;
    constexpr int shortestDump = 14;
    constexpr int editDumpMode = 1;
    constexpr int notAChannel = 0x20;

    constexpr int channelCount = 16;
    constexpr int masterProgramsPart = 3;
    constexpr int masterProgramsBlock = 4;

    // Program dump parts and the lengths the instrument gives them.
    constexpr int subObjectPart = 1, subObjectDumpLength = 377, subObjectDataStart = 13;
    constexpr int panelPart = 2, panelDumpLength = 119;
    constexpr int layerPart = 4;
    constexpr int wholeProgramPart = 6;

    // The packed run from `from` to the end of the message, unpacked.
    juce::MemoryBlock unpackedFrom (const juce::Array<juce::uint8>& message, int from)
    {
        juce::MemoryBlock data;
        unpack7BitData (data, juce::MemoryBlock (message.begin() + from, (size_t) (message.size() - from)));
        return data;
    }

    bool isEditDump (const juce::Array<juce::uint8>& message)
    {
        const int command = message[InstrumentSysexHeader::commandByte];

        return message.size() >= shortestDump && message[targetByte] != notAChannel
                && message[modeByte] == editDumpMode
                && command >= SysexCommand::programData && command <= SysexCommand::ignoredDump;
    }
}

void MidiCntrState::storeEditDump (const juce::Array<juce::uint8>& message)
{
    const int command = message[InstrumentSysexHeader::commandByte];

    if (isEditDump (message))
    {
        if (command == SysexCommand::programData)
            storeProgramDump (message);
        else if (command == SysexCommand::masterData)
            objects.master->storeDump (message[partByte], unpackedFrom (message, dataStart));
    }

    // The channels' programs follow the master data even when the message is
    // no edit dump: then they are those of the last master data stored.
    if (command == SysexCommand::masterData && message.size() >= 11 && message[partByte] == masterProgramsPart)
        applyChannelProgramsFromMaster();
}

void MidiCntrState::storeProgramDump (const juce::Array<juce::uint8>& message)
{
    auto* buffer = objects.editBuffers[message[targetByte]];

    if (buffer == nullptr)
        return;

    switch (message[partByte])
    {
        case subObjectPart:
            if (message.size() == subObjectDumpLength)
                buffer->storeSubObjectImage (message[indexByte], unpackedFrom (message, subObjectDataStart));
            break;

        case panelPart:
            if (message.size() == panelDumpLength)
                buffer->sendChangeMessage();
            break;

        case layerPart:
            buffer->sendChangeMessage();
            break;

        case wholeProgramPart:
            buffer->storeDumpBlock (unpackedFrom (message, dataStart));
            break;

        default:
            break;
    }
}

void MidiCntrState::applyChannelProgramsFromMaster()
{
    const auto block = objects.master->copyOfBlock (masterProgramsBlock);
    const auto* bytes = static_cast<const juce::uint8*> (block.getData());

    for (int channel = 0; channel < channelCount; ++channel)
    {
        const size_t at = (size_t) channel * 8 + 2;

        if (at + 1 >= block.getSize())
            continue;

        const int program = bytes[at] << 8 | bytes[at + 1];
        const int row = ParamRowNumber::strip (channel, ParamRowNumber::program);
        const int current = row < paramValue.size() ? juce::jmax (1, paramValue[row]) : 1;

        if (program != current)
            setParameter (row, program, false);
    }
}
