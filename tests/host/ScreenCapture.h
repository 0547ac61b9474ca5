#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// What the X server shows in an area of the screen, read back from the server
// itself: a plug-in's editor lives in windows of its own that the host's
// components cannot paint. Empty when no display is open.
juce::Image captureScreenArea (juce::Rectangle<int> area);

// How many different colours an image holds, up to the limit.
int distinctColours (const juce::Image& image, int limit);

// While it lives, X errors are noted instead of ending the process (Xlib's
// default): the framework's hosting of an editor in a window of its own raises
// some under Xvfb, whoever's handler happens to be installed.
class ScopedLenientXErrors
{
public:
    ScopedLenientXErrors();
    ~ScopedLenientXErrors();

    static int errorsSeen();

private:
    void* previousHandler;
};
