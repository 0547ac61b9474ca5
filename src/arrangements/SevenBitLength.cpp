/*
 * Writes, reads and checks the ten-byte number of the library file. The first four bytes hold
 * seven bits each, the fifth holds four, and the last five are zero. read adds up the first five
 * bytes, and isWellFormed checks every byte's spare bits.
 */
#include "arrangements/SevenBitLength.h"

namespace
{
    constexpr int valueBytes = 5;   // bytes 5..9 carry nothing
}

size_t SevenBitLength::write (juce::uint8* destination, juce::uint32 value) noexcept
{
    // Zero writes no bytes at all and gives 0, so callers must not count on ten bytes being there.
    if (value == 0)
        return 0;

    for (int i = 0; i < valueBytes - 1; ++i)
        destination[i] = (juce::uint8) ((value >> (7 * i)) & 0x7F);

    // Byte 4 takes the top four bits: 0x12345678 writes 78, 2C, 51, 11, 01 and then five zeros.
    destination[valueBytes - 1] = (juce::uint8) (value >> 28);
    std::fill (destination + valueBytes, destination + size, (juce::uint8) 0);
    return size;
}

juce::int32 SevenBitLength::read (const juce::MemoryBlock& image, juce::int64 position) noexcept
{
    const auto imageSize = (juce::int64) image.getSize();
    juce::uint32 value = 0;

    for (int i = 0; i < valueBytes; ++i)
    {
        const auto at = position + i;

        // Bytes outside the image add nothing. In byte 4, bits above the fourth fall off in the
        // 32-bit shift, and a sum of 2^31 or more shows as negative after the cast.
        if (at >= 0 && at < imageSize)
            value += (juce::uint32) (juce::uint8) image[(size_t) at] << (7 * i);
    }

    return (juce::int32) value;
}

bool SevenBitLength::isWellFormed (const juce::MemoryBlock& image, juce::int64 position) noexcept
{
    for (int i = 0; i < size && position + i < (juce::int64) image.getSize(); ++i)
    {
        const auto byte = (juce::uint8) image[(size_t) (position + i)];
        // Bytes 0..3 may use seven bits, byte 4 four, and bytes 5..9 none; bytes past the end of
        // the image are not checked.
        const int bits = i < valueBytes - 1 ? 7 : (i == valueBytes - 1 ? 4 : 0);

        if ((byte >> bits) != 0)
            return false;
    }

    return true;
}
