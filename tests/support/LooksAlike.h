#pragma once

#include <juce_graphics/juce_graphics.h>

// Two pictures of the same size, pixel for pixel the same.
inline bool looksAlike (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return false;

    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;

    return true;
}

// Two pictures of the same size that a user tells apart at a glance: at least
// a line's worth of pixels (as many as the picture is wide) changed by a
// quarter of the range or more, not merely a shade.
inline bool visiblyDiffers (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return true;

    constexpr int contrast = 64;
    int changed = 0;

    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);

            if (std::abs (p.getRed() - q.getRed()) >= contrast || std::abs (p.getGreen() - q.getGreen()) >= contrast
                || std::abs (p.getBlue() - q.getBlue()) >= contrast)
                ++changed;
        }
    }

    return changed >= a.getWidth();
}
