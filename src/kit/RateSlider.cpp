/*
 * Handles the rate slider's presses and drawing. mouseDown decides between the two arrows and the
 * track. An arrow press steps the value at once and starts the repeat timer, while a drag on the
 * track maps the pixel to a value. Every change goes through setAndReport, which limits the value,
 * repaints and broadcasts.
 */
#include "kit/RateSlider.h"
#include "kit/ArrowRepeat.h"
#include "kit/BuiltInPicture.h"

#include "kit/KitFont.h"

#include "BinaryData.h"

namespace
{
    const juce::Colour textColour (0xfffff2ff);
}

RateSlider::RateSlider()
    : trackImage (builtInPicture (BinaryData::rate_slider_png, BinaryData::rate_slider_pngSize)),
      pressedImage (builtInPicture (BinaryData::rate_slider_pressed_png, BinaryData::rate_slider_pressed_pngSize))
{
    setSize (sliderWidth, sliderHeight);
}

void RateSlider::mouseDown (const juce::MouseEvent& e)
{
    leftPressed = rightPressed = dragging = false;

    // x up to 17 is the left arrow, x 183 and up is the right one, and x 18 .. 182 is the track.
    if (e.x <= trackStart - 1)
    {
        leftPressed = true;
        step = -1;
    }
    else if (e.x >= trackStart + trackLength + 1)
    {
        rightPressed = true;
        step = 1;
    }
    else
    {
        dragging = true;
        return;
    }

    // Truncating after adding the step keeps the value whole: 250 steps to 249 or to 251.
    setAndReport ((float) (int) (value + (float) step));
    ArrowRepeat::start (*this);
}

// The pixel is turned into milliseconds over the whole track, so x 100 is
// 500 ms exactly and not a rounding step below it.
void RateSlider::mouseDrag (const juce::MouseEvent& e)
{
    // A drag left of the track gives a negative value, which setAndReport limits to 0.
    if (dragging)
        setAndReport ((float) (int) ((float) (e.x - trackStart) * maxValue / (float) trackLength));
}

void RateSlider::timerCallback()
{
    setAndReport ((float) (int) (value + (float) step));
    ArrowRepeat::keepPace (*this);
}

void RateSlider::setAndReport (float v)
{
    value = juce::jlimit (0.0f, maxValue, v);
    repaint();
    sendChangeMessage();
}

void RateSlider::mouseUp (const juce::MouseEvent&)
{
    // dragging stays set here; the next mouseDown clears it.
    leftPressed = rightPressed = false;
    stopTimer();
    repaint();
}

void RateSlider::paint (juce::Graphics& g)
{
    g.fillAll (juce::Colours::white);
    g.setOpacity (1.0f);
    g.drawImage (trackImage, 0, 0, sliderWidth, sliderHeight, 0, 0, trackImage.getWidth(), trackImage.getHeight());

    const int arrowWidth = trackStart;

    if (leftPressed)
        g.drawImage (pressedImage, 0, 0, arrowWidth, sliderHeight, 0, 0, arrowWidth, sliderHeight);

    if (rightPressed)
    {
        const int rightArrowX = sliderWidth - arrowWidth;
        g.drawImage (pressedImage, rightArrowX, 0, arrowWidth, sliderHeight, rightArrowX, 0, arrowWidth, sliderHeight);
    }

    const int bar = barPixels();
    g.setColour (juce::Colours::black);
    // The black fill covers the track to the right of the bar, so the bar is the part of the image
    // left uncovered. A value of 500 gives a bar of 82, which blackens x 100 .. 181.
    g.fillRect (trackStart + bar, 1, trackLength - bar, 16);

    g.setColour (textColour);
    g.setFont (arialFont (13.0f));
    g.drawText (juce::String ((int) value) + " ms", 28, 0, 140, sliderHeight, juce::Justification::centred, true);
}
