#pragma once

#include <juce_core/juce_core.h>

// The library image the library page falls back on when there is no library
// file: "EDM", "Hip Hop" and "Rock", 1921 bytes.
juce::MemoryBlock builtInLibraryImage();
