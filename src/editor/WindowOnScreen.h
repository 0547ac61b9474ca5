#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Where a top-level window goes so that it lies in the screen's usable area
// (the screen less the desktop's panels): the screen it mostly lies on, or
// the nearest. A window larger than that area is made as large as fits, but
// never smaller than its content's smallest size, and moved inside the area
// as little as it takes; one that cannot fit even so starts at the area's
// top left, so its title bar and the top of its content stay on the screen.
namespace WindowOnScreen
{
    // The bounds for a window with these bounds whose content is framed by
    // `frame` (its title bar and border), in an area.
    juce::Rectangle<int> fittedBounds (juce::Rectangle<int> window, juce::BorderSize<int> frame,
                                       juce::Point<int> smallestContent, juce::Rectangle<int> area);

    // The usable area of the screen a window with these bounds (its frame
    // included) lies on, or the nearest; empty without a screen.
    juce::Rectangle<int> usableAreaFor (juce::Rectangle<int> window);

    // Fits a window on the desktop into the usable area of its screen. The
    // window holds `content` and follows its size.
    void fit (juce::Component& window, juce::Component& content, juce::Point<int> smallestContent);
}
