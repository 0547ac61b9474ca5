#pragma once

#include <juce_core/juce_core.h>

// The four-character category code of every effect ID 0..1500, built into the
// plug-in; four blanks for an ID without a code. IDs of 1501 and above have none.
namespace FxEffectCodeTable
{
    constexpr int entryCount = 1501;
    constexpr int codeLength = 4;

    // The whole table, entryCount codes one after the other (6004 bytes).
    juce::MemoryBlock bytes();
}
