#pragma once

#include <juce_core/juce_core.h>

// A read-only look at an object's bytes. Objects come from bank images, data
// files and the instrument, so every read checks its position: a byte at or
// past the end (or before the start) reads as 0. Numbers are big-endian.
struct ObjectBytes
{
    const juce::uint8* data = nullptr;
    juce::int64 size = 0;

    static ObjectBytes of (const juce::MemoryBlock& block) noexcept
    {
        return { static_cast<const juce::uint8*> (block.getData()), (juce::int64) block.getSize() };
    }

    juce::uint8 at (juce::int64 position) const noexcept
    {
        return (position >= 0 && position < size) ? data[position] : 0;
    }

    int signedAt (juce::int64 position) const noexcept   { return (juce::int8) at (position); }

    int be16 (juce::int64 position) const noexcept       { return at (position) << 8 | at (position + 1); }

    int signedBe16 (juce::int64 position) const noexcept { return (juce::int16) be16 (position); }

    juce::uint32 be32 (juce::int64 position) const noexcept
    {
        return (juce::uint32) be16 (position) << 16 | (juce::uint32) be16 (position + 2);
    }
};
