#include "kit/WarningSign.h"

namespace
{
    const juce::Colour signColour (0xffe8a33a), markColour (0xff191919);

    // The rounded corners stand inside the square by this part of its side,
    // so that the stroke that rounds them stays inside too.
    constexpr float cornerRounding = 0.08f;
}

void paintWarningSign (juce::Graphics& g, juce::Rectangle<float> area)
{
    const float side = juce::jmin (area.getWidth(), area.getHeight());
    const auto square = juce::Rectangle<float> (side, side).withCentre (area.getCentre());
    const float inset = side * cornerRounding;
    const auto inner = square.reduced (inset);

    juce::Path triangle;
    triangle.addTriangle (inner.getCentreX(), inner.getY(), inner.getRight(), inner.getBottom(), inner.getX(), inner.getBottom());
    g.setColour (signColour);
    g.fillPath (triangle);
    g.strokePath (triangle, juce::PathStrokeType (2.0f * inset, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    const float barWidth = side * 0.1f;
    const float x = square.getCentreX() - barWidth / 2.0f;
    g.setColour (markColour);
    g.fillRoundedRectangle (x, square.getY() + side * 0.34f, barWidth, side * 0.34f, barWidth / 2.0f);
    g.fillEllipse (x, square.getY() + side * 0.74f, barWidth, barWidth);
}
