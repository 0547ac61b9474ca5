/*
 * Paints a label in its style and turns a press strictly inside its bounds into a change message;
 * presses on the edges and releases send nothing.
 */
#include "kit/StsLabel.h"

void StsLabel::mouseDown (const juce::MouseEvent& e)
{
    // Strictly inside: a press on the top or left edge row does not count.
    const auto at = e.getPosition();

    if (at.x > 0 && at.x < getWidth() && at.y > 0 && at.y < getHeight())
        sendChangeMessage();
}

void StsLabel::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();

    // The picture is copied unscaled from its top-left and cropped to the label; the text is still
    // drawn over it.
    if (style == pictureStyle)
    {
        g.setColour (juce::Colours::black);
        g.drawImage (picture, 0, 0, w, h, 0, 0, w, h);
    }
    else if (style >= filled)
    {
        g.setColour (fillColour);
        g.fillRect (0, 0, w, h);

        // Styles build on each other: filled and above get the fill, framed and above also get a
        // one-pixel frame.
        if (style >= framed)
        {
            g.setColour (frameColour);
            g.drawRect (0, 0, w, h, 1);
        }
    }

    g.setColour (textColour);
    g.setFont (juce::Font (fontName, fontHeight, fontStyle));
    g.drawText (text, 0, 0, w, h, juce::Justification (justification), false);
}
