#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The left mouse button at points of the screen, worked by the X server itself
// (XTEST), as a user's mouse works it: a plug-in's editor lives in windows of
// its own that the host's components cannot reach. Each is false when no
// display or no XTEST is there.

// A press and a release at one point.
bool clickScreenAt (juce::Point<int> where);

// The button pressed at a point, and held.
bool pressScreenAt (juce::Point<int> where);

// The pointer moved to a point, the button as it is.
bool movePointerTo (juce::Point<int> where);

// The button released where the pointer is.
bool releaseScreenButton();
