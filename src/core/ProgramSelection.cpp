#include "core/MidiCntrState.h"
#include "parameters/ParamTypes.h"

namespace
{
    // The program object's bytes that the channel strip shows.
    struct ProgramBytes
    {
        const juce::MemoryBlock& image;

        int operator[] (int index) const noexcept
        {
            return juce::isPositiveAndBelow (index, (int) image.getSize()) ? static_cast<const juce::uint8*> (image.getData())[index] : 0;
        }

        int bigEndianAt (int index) const noexcept { return (*this)[index] * 256 + (*this)[index + 1]; }
    };

    // Objects of 20 bytes or less are only a name: there is no program to take.
    constexpr size_t nameOnlyObjectSize = 20;
}

void MidiCntrState::selectProgram (int program, int channel)
{
    if (program < 1 || ! juce::isPositiveAndBelow (channel, objects.editBuffers.size()))
        return;

    // The channel's program, edit buffer and derived data change as one, under
    // the edit buffer's lock: a program change from the instrument and one from
    // a page may meet here.
    auto& editBuffer = *objects.editBuffers[channel];
    const juce::ScopedLock guard (editBuffer.editLock);

    if (program == channelProgram[channel])
        return;

    if (channel < channelProgram.size())
        channelProgram.set (channel, program);
    else
        channelProgram.add (program);

    if (auto object = objects.programBank->bankStore.copySlot (program); object.getSize() > nameOnlyObjectSize)
        editBuffer.image = std::move (object);

    const ProgramBytes bytes { editBuffer.image };
    const auto row = [channel] (int control) { return ParamRowNumber::strip (channel, control); };

    paramValue.set (row (0),  bytes.bigEndianAt (109));
    paramValue.set (row (1),  bytes[108] & 1);
    paramValue.set (row (3),  bytes.bigEndianAt (121));
    paramValue.set (row (4),  bytes[111] & 0x7F);
    paramValue.set (row (5),  bytes[111] >> 7);
    paramValue.set (row (6),  bytes.bigEndianAt (133));
    paramValue.set (row (7),  bytes[112] & 0x7F);
    paramValue.set (row (8),  bytes[112] >> 7);
    paramValue.set (row (9),  bytes[83]);
    paramValue.set (row (10), (juce::int8) bytes[80]);
    paramValue.set (row (ParamRowNumber::program), program);
    paramValue.set (row (ParamRowNumber::programBank), program / 128);
    paramValue.set (row (ParamRowNumber::programNumber), program % 128);

    applyChannelProgramParameters (channel, paramValue[row (ParamRowNumber::insertFxChain)],
                                   paramValue[row (ParamRowNumber::aux1FxChain)], paramValue[row (ParamRowNumber::aux2FxChain)]);
}
