/*
 * Implements the kit's caption button. A press repaints it and tells its listeners at once, on
 * mouse down rather than on release. The on state and the pressed look choose its border and text
 * colours. lightOneOf keeps one button of a group lit.
 */
#include "kit/StsBut.h"

#include "kit/DialogKeys.h"
#include "kit/KeyboardMark.h"

namespace
{
    const juce::Colour faceColour (0xff292929);
    const juce::Colour pressedOnBorder (0xff0096d7);
    const juce::Colour offBorder (0xff7e7e7e);
    const juce::Colour pressedInnerBorder (0xff363636);
    const juce::Colour onBorder (0xff0063e8);
    const juce::Colour onText (0xff71adff);
    const juce::Colour offText (0xffc8c8c8);
}

StsBut::StsBut (const juce::String& captionText, int buttonId, bool noPressed, int face, float font)
    : id (buttonId), caption (captionText), faceHeight (face), fontHeight (font), noPressedLook (noPressed)
{
}

void StsBut::notifyListeners()
{
    // The listeners are called in reverse, so the one added last hears first.
    listeners.callInReverse ([this] (stsbutListener& l) { l.stsbutClicked (this, id); });
}

void StsBut::setOn (bool shouldBeOn)
{
    // An unchanged state costs no repaint.
    if (on == shouldBeOn)
        return;

    on = shouldBeOn;
    repaint();
}

void StsBut::place (juce::Rectangle<int> bounds)
{
    // paint draws from layoutBounds rather than the current bounds, so the face follows the size
    // last given to place.
    layoutBounds = bounds;
    setBounds (bounds);
}

void StsBut::mouseDown (const juce::MouseEvent&)
{
    // With noPressedLook the button still repaints and notifies, but it never shows as pressed.
    if (! noPressedLook)
        pressed = true;

    repaint();
    notifyListeners();
}

void StsBut::mouseUp (const juce::MouseEvent&)
{
    pressed = false;
    repaint();
}

bool StsBut::keyPressed (const juce::KeyPress& key)
{
    return pressOnSpaceOrReturn (*this, key);
}

void StsBut::paint (juce::Graphics& g)
{
    const int w = layoutBounds.getWidth(), h = layoutBounds.getHeight();
    // The face is centred vertically and inset 2 pixels on each side: a 130 x 30 button with a
    // 26-pixel face draws it from y 2, 126 pixels wide.
    const int top = (h - faceHeight) / 2;
    const juce::Rectangle<float> face (2.0f, (float) top, (float) (w - 4), (float) faceHeight);

    g.setColour (faceColour);
    g.fillRoundedRectangle (face, 2.0f);

    if (pressed)
    {
        // A pressed button gets a 2-pixel outer border, then a 1-pixel inner ring drawn over it.
        g.setColour (on ? pressedOnBorder : offBorder);
        g.drawRoundedRectangle (face, 2.0f, 2.0f);
        g.setColour (pressedInnerBorder);
        g.drawRoundedRectangle (face, 1.0f, 1.0f);
    }
    else
    {
        g.setColour (on ? onBorder : offBorder);
        g.drawRoundedRectangle (face, 2.0f, 2.0f);
    }

    if (hasKeyboardFocus (false))
        paintKeyboardMark (g, face);

    if (caption.isNotEmpty())
    {
        g.setColour (on ? onText : offText);
        g.setFont (juce::Font ("Arial", fontHeight, juce::Font::plain));
        g.drawText (caption, juce::Rectangle<int> (0, top, w, faceHeight), juce::Justification::centred, false);
    }
}

int lightOneOf (juce::OwnedArray<StsBut>& group, int lit, int index)
{
    // OwnedArray's operator[] gives null out of range, so a lit of -1 switches nothing off. The
    // returned index is the one to pass as lit next time.
    if (auto* wasLit = group[lit])
        wasLit->setOn (false);

    group[index]->setOn (true);
    return index;
}
