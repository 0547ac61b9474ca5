#pragma once

#include <juce_graphics/juce_graphics.h>

// Where the editor's parts lie in an editor of width w and height h
// (1028 x 730 by default): the bar on top, 16-px wooden strips at both edges,
// the footer along the bottom and the pages between.
namespace EditorLayout
{
    constexpr int sideWidth = 16, barHeight = 64, footerHeight = 20, footerGap = 4;
    constexpr int keyboardHeight = 172;

    inline juce::Rectangle<int> bar (int w)                   { return { sideWidth, 0, w, barHeight }; }
    inline juce::Rectangle<int> content (int w, int h)        { return { sideWidth, barHeight, w - 2 * sideWidth, h - barHeight }; }

    // The mixer, the controls page and the setup page stop above the footer.
    inline juce::Rectangle<int> page (int w, int h)
    {
        return { sideWidth, barHeight, w - 2 * sideWidth, h - barHeight - footerHeight };
    }

    // The mixer as the row of name slots above the program page. The page's
    // controls stand at its left edge in any window, as they are designed for
    // the page of the default 1028-px window; the row, which the mixer centres
    // in what it is given, is given that page's width, so it stands over them.
    constexpr int mixerStripHeight = 62;
    constexpr int programPageDesignWidth = 1028 - 2 * sideWidth;
    inline juce::Rectangle<int> mixerStrip (int w)
    {
        return { sideWidth, barHeight, juce::jmin (w - 2 * sideWidth, programPageDesignWidth), mixerStripHeight };
    }

    inline juce::Rectangle<int> footer (int w, int h)
    {
        return { sideWidth, h - footerHeight - footerGap, w - 2 * sideWidth, footerHeight };
    }

    inline juce::Rectangle<int> leftSide (int h)              { return { 0, 0, sideWidth, h }; }
    inline juce::Rectangle<int> rightSide (int w, int h)      { return { w - sideWidth, 0, sideWidth, h }; }
    // The keyboard stands on the footer, which keeps the device state in view.
    inline int keyboardTop (int h)                            { return footer (0, h).getY() - keyboardHeight; }
    inline int keyboardWidth (int w)                          { return w - 2 * sideWidth; }
}
