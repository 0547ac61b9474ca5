#pragma once

#include <juce_core/juce_core.h>

// The first bytes of a file, at most maxBytes: a reader that looks no further
// reads no more, so a huge file costs nothing. False when the path names no
// file that can be opened (nothing, a folder, no permission).
bool readFileHead (const juce::File& file, size_t maxBytes, juce::MemoryBlock& head);
