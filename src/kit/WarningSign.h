#pragma once

#include <juce_graphics/juce_graphics.h>

// The sign of a question that warns: an amber triangle with an exclamation
// mark, drawn whole inside the square it is given (the largest square the
// area holds, centred), from paths alone, so that it looks alike wherever
// the plug-in runs, whatever fonts the system has.
void paintWarningSign (juce::Graphics&, juce::Rectangle<float> area);
