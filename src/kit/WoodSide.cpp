/*
 * Paints the whole wood picture scaled into the component's bounds; the side number is stored but
 * does not change the drawing.
 */
#include "kit/WoodSide.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

WoodSide::WoodSide (int whichSide)
    : side ((juce::uint8) whichSide),
      woodImage (builtInPicture (BinaryData::wood_side_png, BinaryData::wood_side_pngSize))
{
    setOpaque (true);
}

void WoodSide::paint (juce::Graphics& g)
{
    g.setOpacity (1.0f);
    g.drawImage (woodImage, 0, 0, getWidth(), getHeight(), 0, 0, woodImage.getWidth(), woodImage.getHeight());
}
