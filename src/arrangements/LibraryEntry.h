#pragma once

#include <juce_core/juce_core.h>

// One entry of a library file: a 300-byte header holding the name (one byte
// per character, at most 256) and zeros, then the arrangement data as it came.
namespace LibraryEntry
{
    constexpr int headerSize    = 300;
    constexpr int maxNameLength = 256;

    // The name's first 256 characters, each as the low 8 bits of its code point.
    juce::MemoryBlock make (const juce::String& name, const juce::MemoryBlock& data);

    // Rewrites the whole name field, bytes 0..255, zeros after the name; an
    // entry shorter than its header is left alone (false).
    bool setName (juce::MemoryBlock& entry, const juce::String& name);

    // The header's bytes 14..127 in order (zeros and every other byte skipped),
    // trailing blanks removed; empty for an entry shorter than its header.
    juce::String nameOf (const juce::MemoryBlock& entry);

    // The name as an entry made with it reads it back.
    juce::String storedName (const juce::String& name);

    // Every character a name keeps through the file, in code order.
    juce::String storableCharacters();

    // Everything after the header; empty when there is nothing after it.
    juce::MemoryBlock dataOf (const juce::MemoryBlock& entry);
}
