/*
 * Converts object bytes to and from 7-bit MIDI data by reading them as one stream, least
 * significant bit first. It also wraps a packed object in the dump message header and a closing
 * F7.
 */
#include "objects/ObjectSysexPacking.h"
#include "core/InstrumentMessages.h"

namespace
{
    size_t packedSize (size_t dataSize) noexcept
    {
        // The division rounds up: 7 bytes (56 bits) give 8, and 1 byte (8 bits) gives 2.
        return (dataSize * 8 + 6) / 7;
    }
}

juce::MemoryBlock pack7BitData (const juce::MemoryBlock& data)
{
    juce::MemoryBlock packed (packedSize (data.getSize()));
    const auto* in = static_cast<const juce::uint8*> (data.getData());
    auto* out = static_cast<juce::uint8*> (packed.getData());

    juce::uint32 bits = 0;
    int bitCount = 0;

    for (size_t i = 0; i < data.getSize(); ++i)
    {
        // New bits go above those still waiting. At most 6 bits wait between input bytes, so 14
        // bits fit the accumulator.
        bits |= (juce::uint32) in[i] << bitCount;
        bitCount += 8;

        while (bitCount >= 7)
        {
            *out++ = (juce::uint8) (bits & 0x7F);
            bits >>= 7;
            bitCount -= 7;
        }
    }

    // The 1 to 6 leftover bits fill the last byte, zero above them.
    if (bitCount > 0)
        *out = (juce::uint8) (bits & 0x7F);

    return packed;
}

void unpack7BitData (juce::MemoryBlock& out, const juce::MemoryBlock& packed)
{
    const auto* in = static_cast<const juce::uint8*> (packed.getData());
    auto size = packed.getSize();

    if (size > 0 && in[size - 1] == sysexEnd)
        --size;

    // The division rounds down: 8 MIDI bytes give 7, and 2 give 1, since 14 bits hold only one
    // full byte.
    out.setSize (size * 7 / 8);
    auto* data = static_cast<juce::uint8*> (out.getData());

    juce::uint32 bits = 0;
    int bitCount = 0;

    for (size_t i = 0; i < size; ++i)
    {
        bits |= (juce::uint32) (in[i] & 0x7F) << bitCount;
        bitCount += 7;

        // Each 7-bit input completes at most one byte, so one check is enough; bits left over at
        // the end are dropped as padding.
        if (bitCount >= 8)
        {
            *data++ = (juce::uint8) (bits & 0xFF);
            bits >>= 8;
            bitCount -= 8;
        }
    }
}

void buildObjectSysex (int target, int part, const juce::MemoryBlock& object, int mode, juce::MemoryBlock& out)
{
    const juce::uint8 head[] { 0xF0, 0x07, 0, 0, SysexCommand::programData, 0x00, 0x00,
                               dataByte (target), dataByte (part), 0x00, dataByte (mode) };

    const auto packed = pack7BitData (object);
    out.replaceAll (head, sizeof (head));
    out.append (packed.getData(), packed.getSize());
    out.append (&sysexEnd, 1);
}
