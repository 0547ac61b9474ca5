#pragma once

#include <cstring>

#include <juce_core/juce_core.h>

// Whether two blocks hold the same bytes. The framework's own comparison
// hands an empty block's null data to memcmp, which the language leaves
// undefined even for no bytes; two empty blocks are simply the same here.
inline bool sameBytes (const juce::MemoryBlock& a, const juce::MemoryBlock& b) noexcept
{
    return a.getSize() == b.getSize()
        && (a.isEmpty() || std::memcmp (a.getData(), b.getData(), a.getSize()) == 0);
}
