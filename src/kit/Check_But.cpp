/*
 * A lamp toggle. A press flips `on`, shows the pressed lamp and sends a change message; the
 * release restores the on or off lamp. The caption belongs to the owner's painting, so drawCaption
 * works in the owner's coordinates.
 */
#include "kit/Check_But.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

Check_But::Check_But()
    : onPicture (builtInPicture (BinaryData::check_lamp_on_png, BinaryData::check_lamp_on_pngSize)),
      offPicture (builtInPicture (BinaryData::check_lamp_off_png, BinaryData::check_lamp_off_pngSize)),
      pressedPicture (builtInPicture (BinaryData::check_lamp_pressed_png, BinaryData::check_lamp_pressed_pngSize))
{
    setSize (30, 30);
}

void Check_But::drawCaption (juce::Graphics& g) const
{
    // getX and getY are this box's position in its parent, which matches the owner's graphics.
    const juce::Rectangle<int> area (getX() + 30, getY(), 300, 15);
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (area);   // a tall font keeps to the line too
    g.setColour (captionColour);
    g.setFont (juce::Font ("Arial", captionFontHeight, juce::Font::plain));
    g.drawText (caption, area, juce::Justification::centredLeft, true);
}

void Check_But::mouseDown (const juce::MouseEvent&)
{
    pressed = true;
    // The toggle happens on the press, so a press that is dragged away before release still
    // counts.
    on = ! on;
    repaint();
    sendChangeMessage();
}

void Check_But::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

void Check_But::paint (juce::Graphics& g)
{
    const auto& lamp = pressed ? pressedPicture : on ? onPicture : offPicture;
    g.setColour (juce::Colours::black);
    // The lamp picture is scaled into 20 x 11 at (2, 2), whatever its own size.
    g.drawImage (lamp, 2, 2, 20, 11, 0, 0, lamp.getWidth(), lamp.getHeight());
}
