#pragma once

#include <juce_core/juce_core.h>

// The offset of the first place where the text's bytes (each character cut to
// its low 8 bits) stand in the data, trying start offsets below the limit (a
// limit of 0 tries offset 0); −1 when there is none, or when the text has fewer
// than two characters.
int findText (const juce::String& text, const juce::MemoryBlock& data, int limit);
