#pragma once

#include <vector>
#include <juce_core/juce_core.h>

// A block's bytes as a list: lists compare safely when empty, blocks do not.
inline std::vector<juce::uint8> bytesIn (const juce::MemoryBlock& block)
{
    return { block.begin(), block.end() };
}

// The bytes of a block from start on, length of them.
inline std::vector<juce::uint8> bytesIn (const juce::MemoryBlock& block, size_t start, size_t length)
{
    return { block.begin() + start, block.begin() + start + length };
}

// The bytes of a text, without a terminating zero.
inline std::vector<juce::uint8> bytesOfText (const char* text)
{
    return { text, text + strlen (text) };
}
