#pragma once

#include <juce_graphics/juce_graphics.h>

// The typeface every text of the kit is drawn in.
inline juce::Font arialFont (float height, bool bold = false)
{
    return juce::Font ("Arial", height, bold ? juce::Font::bold : juce::Font::plain);
}
