#pragma once

#include <juce_core/juce_core.h>

// The first bytes of a file, at most maxBytes: a reader that looks no further
// reads no more, so a huge file costs nothing. False, at once and with the head
// empty, when the path names no plain file that can be opened (nothing, a
// folder, a pipe, a device, no permission).
bool readFileHead (const juce::File& file, size_t maxBytes, juce::MemoryBlock& head);
