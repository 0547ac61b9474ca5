#pragma once

#include <juce_core/juce_core.h>

// The 64 records of the bank a first start offers: "EDM", "Hip Hop" and "Rock"
// from the built-in program files, then 61 copies of the empty arrangement.
juce::MemoryBlock defaultArrangementBank();
