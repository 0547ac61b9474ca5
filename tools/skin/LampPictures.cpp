/*
 * Paints the small lamp pictures: the accent lamp, the three-state check lamp, the row of three
 * window buttons and the wheel marker. Each painter opens a Graphics on the image it is given and
 * draws at fixed pixel coordinates, so the image must have the size its catalogue entry sets. Lit
 * states put a halo under the lens, and the window buttons can carry a dark mark over each lens.
 */
#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    // The three window buttons sit in cells 16 px wide at x 0, 18 and 34.
    const int buttonCellX[] = { 0, 18, 34 };
    // Indexed by button number 0 to 2, in step with buttonCellX; drawButtonMark also picks its
    // shape by this index.
    const Colour buttonColours[] = { palette::lampRed, palette::lampAmber, palette::lampGreen };

    void drawButtonMark (juce::Graphics& g, int button, juce::Point<float> centre)
    {
        juce::Path mark;
        const float r = 3.2f;
        // Button 0 gets a cross of two diagonals, button 1 a horizontal bar 7.4 px wide, and
        // button 2 that bar plus a vertical one.
        if (button == 0)
        {
            mark.startNewSubPath (centre.x - r, centre.y - r);  mark.lineTo (centre.x + r, centre.y + r);
            mark.startNewSubPath (centre.x - r, centre.y + r);  mark.lineTo (centre.x + r, centre.y - r);
        }
        else
        {
            mark.startNewSubPath (centre.x - r - 0.5f, centre.y);  mark.lineTo (centre.x + r + 0.5f, centre.y);
            if (button == 2)
            {
                mark.startNewSubPath (centre.x, centre.y - r - 0.5f);
                mark.lineTo (centre.x, centre.y + r + 0.5f);
            }
        }
        // The ink is a fixed dark red mixed half and half with a much darker shade of the button's
        // own colour, so each mark takes a tint from its lens.
        g.setColour (Colour (0xcc2a0d08).interpolatedWith (buttonColours[button].darker (2.0f), 0.5f));
        g.strokePath (mark, juce::PathStrokeType (1.6f, juce::PathStrokeType::mitered, juce::PathStrokeType::rounded));
    }
}

void paintLamp (juce::Image& image, bool lit)
{
    juce::Graphics g (image);
    const juce::Rectangle<float> lens (5.0f, 2.0f, 9.0f, 8.0f);
    // The halo is painted first so that the lens then covers its centre.
    if (lit)
        skin::drawLampHalo (g, lens, palette::accentGlow);
    skin::drawLampLens (g, lens, palette::accent, lit);
}

void paintCheckLamp (juce::Image& image, CheckLamp state)
{
    juce::Graphics g (image);
    const juce::Rectangle<float> lens (2.5f, 2.0f, 15.0f, 7.0f);

    // Only the lit state gets a halo; off uses a neutral grey lens and pressed a slightly darker
    // red, both drawn unlit.
    switch (state)
    {
        case CheckLamp::lit:
            skin::drawLampHalo (g, lens, palette::lampRed);
            skin::drawLampLens (g, lens, palette::lampRed, true);
            break;
        case CheckLamp::off:
            skin::drawLampLens (g, lens, Colour (0xffb9bcc2), false);
            break;
        case CheckLamp::pressed:
            skin::drawLampLens (g, lens, palette::lampRed.darker (0.2f), false);
            break;
    }
}

void paintWindowButtons (juce::Image& image, bool marked)
{
    juce::Graphics g (image);
    for (int button = 0; button < 3; ++button)
    {
        // Each lens is 13 px square and inset 1.5 px into its cell, so the last one spans x 35.5
        // to 48.5, inside a 53-px-wide picture.
        const auto lens = juce::Rectangle<float> ((float) buttonCellX[button] + 1.5f, 2.0f, 13.0f, 13.0f);
        skin::drawLampLens (g, lens, buttonColours[button], true);
        if (marked)
            drawButtonMark (g, button, lens.getCentre());
    }
}

void paintWheelMarker (juce::Image& image)
{
    // Shown at about half size beside the miniature's wheel slots.
    juce::Graphics g (image);
    const juce::Rectangle<float> body (1.0f, 1.0f, 11.0f, 15.0f);
    skin::fillVertical (g, body, palette::accentGlow, palette::accent, 3.0f);
    skin::drawBevel (g, body, 3.0f, juce::Colours::white.withAlpha (0.5f), palette::accentDeep);
    g.setColour (juce::Colours::white);
    // A white bar 2 px tall across the body's middle, 1 px in from each side.
    g.fillRect (2.0f, 7.5f, 9.0f, 2.0f);
}
