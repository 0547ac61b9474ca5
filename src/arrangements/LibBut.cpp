/*
 * Draws the library button from two built-in pictures, a body from the left edge and an end cap at
 * the right, centred vertically, with the caption over the whole component. A mouse press reports
 * to listeners at once through notifyListeners, and key presses go through pressOnSpaceOrReturn.
 */
#include "arrangements/LibBut.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "kit/DialogKeys.h"
#include "kit/KeyboardMark.h"
#include "kit/KitFont.h"

namespace
{
    const juce::Colour captionColour (0xfff7f7f7);
}

LibBut::LibBut (const juce::String& text, int buttonId)
    : caption (text), id (buttonId),
      bodyImage (builtInPicture (BinaryData::library_button_body_png, BinaryData::library_button_body_pngSize)),
      capImage (builtInPicture (BinaryData::library_button_cap_png, BinaryData::library_button_cap_pngSize))
{
    setSize (60, 40);
}

void LibBut::notifyListeners()
{
    // If a listener deletes this button, the SafePointer turns null and the loop stops before any
    // later listener is called.
    juce::Component::SafePointer<LibBut> alive (this);

    listeners.callInReverseWhileAlive ([this, &alive] (LibButListener& listener)
    {
        listener.libButClicked (this, id);
        return alive != nullptr;
    });
}

void LibBut::mouseDown (const juce::MouseEvent&)
{
    notifyListeners();
}

bool LibBut::keyPressed (const juce::KeyPress& key)
{
    return pressOnSpaceOrReturn (*this, key);
}

void LibBut::paint (juce::Graphics& g)
{
    const int w = getWidth(), h = getHeight();
    // This centres the picture strip vertically: at the default height of 40, (40 - 24) / 2 = 8.
    const int y = (h - pictureHeight) / 2;

    g.drawImage (bodyImage, 0, y, bodyWidth, pictureHeight, 0, 0, bodyImage.getWidth(), bodyImage.getHeight());
    // The cap is placed at w - capWidth, so at the default width of 60 it starts at x 55.
    g.drawImage (capImage, w - capWidth, y, capWidth, pictureHeight, 0, 0, capImage.getWidth(), capImage.getHeight());

    if (hasKeyboardFocus (false))
        paintKeyboardMark (g, juce::Rectangle<int> (0, y, w, pictureHeight).toFloat());

    if (caption.isEmpty())
        return;

    g.setColour (captionColour);
    g.setFont (arialFont (fontHeight));
    g.drawText (caption, 0, 0, w, h, juce::Justification::centred, true);
}
