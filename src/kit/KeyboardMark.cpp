/*
 * Draws the focus outline: the face shrunk 3 px on each side and stroked 1 px wide with 2-px
 * rounded corners.
 */
#include "kit/KeyboardMark.h"

namespace
{
    const juce::Colour markColour (0xddf0f0f0);
    constexpr float inset = 3.0f, corner = 2.0f, thickness = 1.0f;
}

void paintKeyboardMark (juce::Graphics& g, juce::Rectangle<float> face)
{
    g.setColour (markColour);
    g.drawRoundedRectangle (face.reduced (inset), corner, thickness);
}
