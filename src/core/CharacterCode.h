#pragma once

#include <juce_core/juce_core.h>

// The instrument stores names as one byte per character: code points 20..159
// stand for themselves, anything else becomes a blank.
inline juce::uint8 characterCodeOf (juce::juce_wchar c) noexcept
{
    return (c >= 20 && c <= 159) ? (juce::uint8) c : (juce::uint8) 32;
}
