#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours of the instrument's look: a dark charcoal body with brushed
// dark-aluminium panels, a cool blue for what is on or chosen, a pale green
// backlit display, ivory and ebony keys, walnut cheeks.
namespace palette
{
    using juce::Colour;

    const Colour body         { 0xff191919 };   // the editor's own background
    const Colour bodyDeep     { 0xff101112 };
    const Colour charcoal     { 0xff232528 };
    const Colour panelMetal   { 0xff3b3f45 };
    const Colour rimLight     { 0xffb4b9c0 };

    const Colour accent       { 0xff2d8ee6 };
    const Colour accentGlow   { 0xff7cc4ff };
    const Colour accentDeep   { 0xff0f3f6e };

    const Colour lcdGlassTop    { 0xffcfe5b5 };
    const Colour lcdGlassBottom { 0xffaec991 };
    const Colour lcdInk         { 0xff1f2d1a };
    const Colour lcdNightTop    { 0xff1f3a2e };   // the small display, lit from behind in negative
    const Colour lcdNightBottom { 0xff0f1d17 };

    const Colour ivory        { 0xfff3eee0 };
    const Colour ivoryShade   { 0xffd9d1bd };
    const Colour ebony        { 0xff141418 };
    const Colour ebonyLight   { 0xff4a4a52 };

    const Colour walnut       { 0xff5b3a22 };
    const Colour walnutDark   { 0xff36200f };
    const Colour walnutLight  { 0xff80563a };

    const Colour knobBlack    { 0xff1d1e21 };
    const Colour pointer      { 0xfff4f6f8 };

    const Colour lampRed      { 0xffe8463c };
    const Colour lampAmber    { 0xfff3ad2f };
    const Colour lampGreen    { 0xff4dc447 };
}
