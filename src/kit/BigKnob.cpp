/*
 * Maps pointer angles and wheel steps to one of 36 knob values. moveTo stores each new value with
 * its direction, broadcasts a change and repaints. paint picks the frame for the value out of four
 * picture strips of nine frames each.
 */
#include "kit/BigKnob.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

namespace
{
    constexpr int centre = 50;
    constexpr int positions = 36;
    const juce::Colour shadowColour (0xaa000000);
}

BigKnob::BigKnob()
    : strips { builtInPicture (BinaryData::data_knob_1_png, BinaryData::data_knob_1_pngSize),
               builtInPicture (BinaryData::data_knob_2_png, BinaryData::data_knob_2_pngSize),
               builtInPicture (BinaryData::data_knob_3_png, BinaryData::data_knob_3_pngSize),
               builtInPicture (BinaryData::data_knob_4_png, BinaryData::data_knob_4_pngSize) }
{
    setSize (120, 120);
}

int BigKnob::positionAt (int x, int y)
{
    // Coordinates are relative to the knob centre at (50, 50).
    const auto dx = (double) (x - centre), dy = (double) (y - centre);

    // atan2 of (-dx, dy) is 0 straight below and grows clockwise on screen.
    auto degrees = juce::radiansToDegrees (std::atan2 (-dx, dy));

    if (degrees < 0.0)
        degrees += 360.0;

    degrees = juce::jlimit (0.0, 360.0, degrees);
    // The factor 35/360 scales a full turn to the last position. Example: a pointer straight left
    // of centre gives dx -50, dy 0, atan2 (50, 0) = 90 degrees, 90 x 35 / 360 = 8.75, truncated to
    // 8.
    return juce::jlimit (0, positions - 1, (int) ((float) degrees * ((float) (positions - 1) / 360.0f)));
}

void BigKnob::mouseDrag (const juce::MouseEvent& e)
{
    moveTo (positionAt (e.x, e.y));
}

void BigKnob::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    if (wheel.deltaY == 0.0f)
        return;

    // The wheel wraps: up from 35 gives 0, and down from 0 gives 35.
    int next = value + (wheel.deltaY > 0.0f ? 1 : -1);

    if (next > maxValue)
        next = 0;
    else if (next < 0)
        next = maxValue;

    moveTo (next);
}

// The direction is that of the values, so the wrap from 35 to 0 counts as down.
void BigKnob::moveTo (int newValue)
{
    if (newValue == value)
        return;

    direction = value < newValue ? 1 : -1;
    value = newValue;
    sendChangeMessage();
    repaint();
}

void BigKnob::paint (juce::Graphics& g)
{
    g.setColour (shadowColour);
    // The translucent disc offset 3 px to the right and down forms the knob's shadow under the
    // frame.
    g.fillEllipse (3.0f, 3.0f, 102.0f, 102.0f);

    const int frame = juce::jlimit (0, maxValue, value);
    g.setOpacity (1.0f);
    // Example: value 20 is strip 20 / 9 = 2, column 20 % 9 = 2, so the source x is 2 x 101 = 202.
    g.drawImage (strips[frame / framesPerStrip], 0, 0, frameSize, frameSize,
                 (frame % framesPerStrip) * framePitch, 0, frameSize, frameSize);
}
