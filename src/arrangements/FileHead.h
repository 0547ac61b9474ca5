#pragma once

#include <juce_core/juce_core.h>

#include "core/FileProblem.h"

// The first bytes of a file, at most maxBytes: a reader that looks no further
// reads no more, so a huge file costs nothing. Why none were read (nothing
// stands there, a folder, a pipe, a device, no permission...), at once and
// with the head empty, or none when the head was read.
FileProblem readFileHead (const juce::File& file, size_t maxBytes, juce::MemoryBlock& head);

// What came of reading a file the user picked into what a page holds: taken;
// or not, and why it could not be read, or none where it was read and holds
// nothing the page takes. Tells true when taken.
struct FileLoaded
{
    bool taken = false;
    FileProblem problem = FileProblem::none;

    operator bool() const noexcept { return taken; }
};
