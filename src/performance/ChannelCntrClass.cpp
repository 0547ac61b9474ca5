/*
 * Draws a fixed-size miniature of one channel's controls from four built-in pictures: a
 * background, a slider cap, a strip of level-bar frames and a wheel marker. setValue stores a byte
 * in values and repaints only the rectangle that areaShowing reports for that entry. paint redraws
 * everything from values at the current scale. capTop, markerTop and levelFrame map 0–127 values
 * to positions and frames. A click only broadcasts a change message.
 */
#include "performance/ChannelCntrClass.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"

namespace
{
    constexpr int capWidth = 6, capHeight = 15;
    constexpr int frameWidth = 3, frameHeight = 42, levelBarTop = 18;
    constexpr int markerWidth = 13, markerHeight = 17;
    constexpr float pitchMarkerX = 31.0f, modMarkerX = 60.0f;
    const juce::Colour channelNumberColour (0xffaaaaaa);

    juce::Image builtIn (const char* data, int size) { return builtInPicture (data, size); }
}

ChannelCntrClass::ChannelCntrClass (int channelNumber)
    : channel (channelNumber),
      background (builtIn (BinaryData::miniature_background_png, BinaryData::miniature_background_pngSize)),
      sliderCap (builtIn (BinaryData::miniature_slider_cap_png, BinaryData::miniature_slider_cap_pngSize)),
      levelBars (builtIn (BinaryData::miniature_level_bars_png, BinaryData::miniature_level_bars_pngSize)),
      wheelMarker (builtIn (BinaryData::miniature_wheel_marker_png, BinaryData::miniature_wheel_marker_pngSize))
{
    setOpaque (true);

    for (int i = 0; i < drawbarCount; ++i)
        sliderX[i] = 47 + 14 * i;

    // The pitch marker starts at 64 and the modulation marker at 0.
    values[pitchWheelIndex] = 64;
    values[modWheelIndex] = 0;
}

int ChannelCntrClass::levelFrame (int value)
{
    // Values 0 and 1 show frame 0; higher values show one frame per 14 steps, clamped at 127. For
    // example, 15 gives (14 / 14) + 1 = 2, and 127 gives 126 / 14 + 1 = 10, the last of eleven
    // frames.
    return value <= 1 ? 0 : (juce::jmin (value, 127) - 1) / 14 + 1;
}

int ChannelCntrClass::capTop (int value, float s)
{
    // At scale 1, value 0 puts the cap top at 102 and value 127 puts it at 34, so higher values
    // sit higher.
    return (int) ((68.0f + 34.0f) * s + (float) value * (68.0f * s / -127.0f));
}

int ChannelCntrClass::markerTop (int value, float s)
{
    // At scale 1, the marker top runs from 121 at value 0 up to 61 at value 127.
    return (int) ((60.0f + 61.0f) * s - (float) value * (60.0f * s / 127.0f));
}

juce::Rectangle<int> ChannelCntrClass::areaShowing (int index) const
{
    const float s = scale;
    juce::Rectangle<int> area;

    if (juce::isPositiveAndBelow (index, drawbarCount))
        area = { juce::jmax (0, sliderX[index]), (int) (34.0f * s), (int) (13.0f * s + 4.0f), (int) (104.0f * s) };
    else if (index == pitchWheelIndex || index == modWheelIndex)
    {
        // From the marker's top at 127 down to its foot at 0, so that no part
        // of a marker is left behind where the wheel was.
        const int top = markerTop (127, s);
        // At scale 1 this spans from top 61 down to 121 + 17, a height of 77.
        area = { (int) ((index == pitchWheelIndex ? pitchMarkerX : modMarkerX) * s), top,
                 (int) (15.0f * s), markerTop (0, s) + (int) (markerHeight * s) - top };
    }

    // Indexes 9 and 10, and any index outside the table, give an empty rectangle, so setValue
    // repaints nothing for them.
    return area.getIntersection (getLocalBounds());
}

void ChannelCntrClass::setValue (int index, int value)
{
    if (! juce::isPositiveAndBelow (index, valueCount))
        return;

    values[index] = (juce::int8) value;
    const auto area = areaShowing (index);

    if (! area.isEmpty())
        repaint (area);
}

void ChannelCntrClass::mouseDown (const juce::MouseEvent&)
{
    sendChangeMessage();
}

void ChannelCntrClass::paint (juce::Graphics& g)
{
    const float s = scale;
    g.setColour (juce::Colours::black);   // pictures drawn opaque
    // The 230 × 80 source is stretched to the design size times the scale.
    g.drawImage (background, 0, 0, (int) (designWidth * s), (int) (designHeight * s), 0, 0, 230, 80);

    g.setColour (channelNumberColour);
    g.setFont (juce::Font ("Arial", 24.0f * s, juce::Font::plain));
    // The channel number is shown one-based.
    g.drawText (juce::String (channel + 1), (int) (12.0f * s), (int) (20.0f * s), 20, (int) (16.0f * s),
                juce::Justification::centredLeft, false);

    g.setColour (juce::Colours::black);

    for (int i = 0; i < drawbarCount; ++i)
        drawSlider (g, i);

    drawMarker (g, pitchMarkerX, values[pitchWheelIndex]);
    drawMarker (g, modMarkerX, values[modWheelIndex]);
}

void ChannelCntrClass::drawSlider (juce::Graphics& g, int i) const
{
    const int v = values[i];
    g.drawImage (sliderCap, sliderX[i], capTop (v, scale), capWidth, capHeight, 0, 0, capWidth, capHeight);
    g.drawImage (levelBars, sliderX[i] + 7, levelBarTop, frameWidth, frameHeight,
                 frameWidth * levelFrame (v), 0, frameWidth, frameHeight);
}

void ChannelCntrClass::drawMarker (juce::Graphics& g, float x, int value) const
{
    const float s = scale;
    g.drawImage (wheelMarker, (int) (x * s), markerTop (value, s), (int) (markerWidth * s), (int) (markerHeight * s),
                 0, 0, markerWidth, markerHeight);
}
