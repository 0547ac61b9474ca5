#pragma once

#include <vector>
#include <juce_core/juce_core.h>

// A block's bytes as a list: lists compare safely when empty, blocks do not.
inline std::vector<juce::uint8> bytesIn (const juce::MemoryBlock& block)
{
    return { block.begin(), block.end() };
}
