#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Whether a label's text shows whole in a box of this size, as the label
// draws it: the framework squeezes a text into the lines the box holds and,
// where it still runs out of them, cuts it and ends it with an ellipsis.
bool labelShowsWhole (juce::Label& label, int width, int height);
