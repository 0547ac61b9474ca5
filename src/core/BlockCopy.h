#pragma once

#include <juce_core/juce_core.h>

// The framework's copy assignment hands an empty block's null data to
// memcpy; a copy made by construction and moved in does not.
inline juce::MemoryBlock copyOf (const juce::MemoryBlock& bytes)
{
    return juce::MemoryBlock (bytes);
}
