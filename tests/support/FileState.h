#pragma once

#include <juce_core/juce_core.h>

#include "core/SameBytes.h"

// What a file holds and when it was last written: equal states show that
// nothing rewrote the file in between.
struct FileState
{
    juce::MemoryBlock bytes;
    juce::Time modified;

    static FileState of (const juce::File& file)
    {
        FileState state;
        file.loadFileAsData (state.bytes);
        state.modified = file.getLastModificationTime();
        return state;
    }

    bool operator== (const FileState& other) const { return sameBytes (bytes, other.bytes) && modified == other.modified; }
};

// Dates the file well in the past, so that any later rewrite shows in its
// modification time, and returns its state.
inline FileState datedInThePast (const juce::File& file)
{
    [[maybe_unused]] const bool dated = file.setLastModificationTime (juce::Time (2020, 0, 1, 12, 0));
    jassert (dated);
    return FileState::of (file);
}
