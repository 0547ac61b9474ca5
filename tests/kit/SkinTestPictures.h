#pragma once

#include <juce_graphics/juce_graphics.h>

// Stand-in pictures for the painters' geometry tests: flat colours, or colours
// that say which pixel of the source they came from.
namespace skintest
{
    inline juce::Image solid (int w, int h, juce::Colour colour)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        image.clear (image.getBounds(), colour);
        return image;
    }

    // Red and blue give the source column (low and high byte), green the row.
    inline juce::Image positionCoded (int w, int h)
    {
        juce::Image image (juce::Image::ARGB, w, h, true);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                image.setPixelAt (x, y, juce::Colour ((juce::uint8) (x & 0xff), (juce::uint8) y, (juce::uint8) (x >> 8), (juce::uint8) 0xff));
        return image;
    }

    inline int sourceColumn (juce::Colour c)  { return c.getRed() + 256 * c.getBlue(); }
    inline int sourceRow (juce::Colour c)     { return c.getGreen(); }

    inline juce::Image canvas (int w, int h)
    {
        return juce::Image (juce::Image::ARGB, w, h, true);
    }

    // A knob strip whose 55 frames are coloured by frame number (red) and a mark of the strip (green).
    inline juce::Image frameCodedStrip (juce::uint8 stripMark)
    {
        auto strip = canvas (2584, 46);
        for (int frame = 0; frame < 55; ++frame)
            strip.clear ({ 47 * frame, 0, 46, 46 }, juce::Colour ((juce::uint8) frame, stripMark, (juce::uint8) 0, (juce::uint8) 0xff));
        return strip;
    }
}
