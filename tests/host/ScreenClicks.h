#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A left click at a point of the screen, made by the X server itself (XTEST),
// as a user's mouse makes it: a plug-in's editor lives in windows of its own
// that the host's components cannot reach. False when no display or no XTEST
// is there.
bool clickScreenAt (juce::Point<int> where);
