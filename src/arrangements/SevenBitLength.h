#pragma once

#include <juce_core/juce_core.h>

// The 10-byte number of the library file, seven bits to a byte, least
// significant group first: bytes 0..3 hold bits 0..27, byte 4 bits 28..31,
// bytes 5..9 are zero.
namespace SevenBitLength
{
    constexpr int size = 10;

    // Writes the ten bytes of a value at the destination and gives their
    // number; a value of 0 writes nothing and gives 0.
    size_t write (juce::uint8* destination, juce::uint32 value) noexcept;

    // The value at a position, modulo 2^32 taken as a signed number; bytes past
    // the end of the image read as 0.
    juce::int32 read (const juce::MemoryBlock& image, juce::int64 position) noexcept;

    // Whether the ten bytes at a position (those the image holds) are as write
    // makes them: seven bits in each of bytes 0..3, four in byte 4, zeros after.
    bool isWellFormed (const juce::MemoryBlock& image, juce::int64 position) noexcept;
}
