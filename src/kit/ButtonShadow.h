#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class StsBut;

// The shadow the pages draw behind a button, in the button's parent: its face
// (faceHeight high, centred in the button) moved 2 px right and down, 3 px
// taller, translucent black with rounded corners.
void paintButtonShadow (juce::Graphics& g, const StsBut& button);
