#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A content laid out for a design size and shown in an area of width x
// height: below the design size it keeps that design and is drawn smaller,
// so every control stays where it is and can be pressed, and the spare
// length of the other side goes to the content, as a larger area's does; at
// or above the design size it is laid out at the area's size. The content's
// size is set, its position kept.
void showAtDesignScale (juce::Component& content, int width, int height, int designWidth, int designHeight);
