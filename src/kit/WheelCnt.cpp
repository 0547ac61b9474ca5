/*
 * Keeps a wheel's value clamped to 0..127 and shows it by picking one frame of a picture strip.
 * Gestures go through changeByUser, which repaints and notifies only when the value really
 * changed; setValue only repaints.
 */
#include "kit/WheelCnt.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

namespace
{
    const juce::Colour wellColour (0xff0e0d0d);
}

WheelCnt::WheelCnt (int initialValue, bool springsBack)
    : springBack (springsBack),
      strip (builtInPicture (BinaryData::wheel_strip_png, BinaryData::wheel_strip_pngSize))
{
    store ((float) initialValue);
    setOpaque (true);
    setMouseCursor (juce::MouseCursor::PointingHandCursor);
}

bool WheelCnt::store (float v)
{
    v = juce::jlimit (minValue, maxValue, v);

    if (v == value)
        return false;

    value = v;
    // The frame follows the value, truncated: 127 gives frame 34 and 64 gives frame 17.
    frame = (int) (value * pixelsPerUnit);
    return true;
}

void WheelCnt::setValue (float v)
{
    if (store (v))
        repaint();
}

void WheelCnt::changeByUser (float v)
{
    if (! store (v))
        return;

    sendChangeMessage();
    repaint();
}

void WheelCnt::mouseDown (const juce::MouseEvent& e)
{
    dragStartY = e.y;
    // The drag works from the whole value at the press, so moving up 10 px from 63 asks for 73,
    // and down past 0 stays at 0.
    dragStartValue = (int) value;
}

void WheelCnt::mouseDrag (const juce::MouseEvent& e)
{
    changeByUser ((float) (dragStartValue + dragStartY - e.y));
}

void WheelCnt::mouseUp (const juce::MouseEvent&)
{
    // Sends a message on release only when the wheel was away from 64.
    if (springBack)
        changeByUser ((float) centre);
}

void WheelCnt::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY != 0.0f)
        changeByUser (value + (wheel.deltaY > 0.0f ? 1.0f : -1.0f));
}

void WheelCnt::paint (juce::Graphics& g)
{
    g.fillAll (wellColour);
    g.setOpacity (1.0f);
    g.drawImage (strip, 0, 0, drawWidth, drawHeight, frame * framePitch + 1, 0, frameWidth, frameHeight);
}
