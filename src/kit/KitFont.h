#pragma once

#include <juce_graphics/juce_graphics.h>

// The typeface every text of the kit is drawn in. Where Arial is not installed
// the system's own sans-serif face stands in for it: a face the system lacks
// draws its glyphs from a fallback whose line leaves no room below the
// baseline, so every box the line is fitted to cuts the descenders off.
inline juce::Font arialFont (float height, bool bold = false)
{
    static const bool installed = juce::Font::findAllTypefaceNames().contains ("Arial");
    return juce::Font (installed ? juce::String ("Arial") : juce::Font::getDefaultSansSerifFontName(),
                       height, bold ? juce::Font::bold : juce::Font::plain);
}
