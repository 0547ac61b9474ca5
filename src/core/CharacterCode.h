#pragma once

#include <juce_core/juce_core.h>

// The instrument stores names as one byte per character: code points 20..159
// stand for themselves, anything else becomes a blank.
inline juce::uint8 characterCodeOf (juce::juce_wchar c) noexcept
{
    return (c >= 20 && c <= 159) ? (juce::uint8) c : (juce::uint8) 32;
}

// A name as the instrument stores it: one code per character, cut to the
// field's length and padded with blanks.
inline void writeBlankPaddedName (juce::uint8* field, int length, const juce::String& name) noexcept
{
    auto text = name.getCharPointer();

    for (int i = 0; i < length; ++i)
        field[i] = text.isEmpty() ? (juce::uint8) ' ' : characterCodeOf (text.getAndAdvance());
}
