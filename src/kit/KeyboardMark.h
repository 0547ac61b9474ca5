#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mark a skinned button shows while it has the keyboard: a light outline
// just inside its face, apart from the blue edge of a button that is on.
void paintKeyboardMark (juce::Graphics&, juce::Rectangle<float> face);
