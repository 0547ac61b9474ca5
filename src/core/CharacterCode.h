#pragma once

#include <juce_core/juce_core.h>

// The instrument stores names as one byte per character: these codes stand
// for themselves, anything else becomes a blank.
constexpr juce::juce_wchar firstNameCode = 20, lastNameCode = 159;

// Names travel inside system exclusive, whose data bytes end at this code:
// a name sent to the instrument keeps no character above it.
constexpr juce::juce_wchar lastSentNameCode = 127;

inline juce::uint8 characterCodeOf (juce::juce_wchar c) noexcept
{
    return (c >= firstNameCode && c <= lastNameCode) ? (juce::uint8) c : (juce::uint8) 32;
}

// A name as the instrument stores it: one code per character, cut to the
// field's length and padded with blanks.
inline void writeBlankPaddedName (juce::uint8* field, int length, const juce::String& name) noexcept
{
    auto text = name.getCharPointer();

    for (int i = 0; i < length; ++i)
        field[i] = text.isEmpty() ? (juce::uint8) ' ' : characterCodeOf (text.getAndAdvance());
}

// Every character from first to last, in code order: what a name box lets
// the user type when its name is kept with those codes.
inline juce::String charactersFromTo (juce::juce_wchar first, juce::juce_wchar last)
{
    juce::String characters;

    for (auto c = first; c <= last; ++c)
        characters += c;

    return characters;
}

// What a field of `length` characters keeps of a name whose codes end at
// `last`, without the padding: what a name box proposes, so that what it
// shows is what is kept.
inline juce::String nameAsKept (const juce::String& name, int length, juce::juce_wchar last)
{
    juce::String kept;
    auto text = name.getCharPointer();

    for (int i = 0; i < length && ! text.isEmpty(); ++i)
    {
        const auto c = text.getAndAdvance();
        kept += (c >= firstNameCode && c <= last) ? c : (juce::juce_wchar) ' ';
    }

    return kept.trimEnd();
}
