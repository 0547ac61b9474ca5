#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A small read-only picture of one channel's performance controls below the
// controllers page: the nine drawbar positions with a level bar under each,
// and markers for the pitch and modulation wheels. A click asks the page,
// by change message, to select this channel.
class ChannelCntrClass : public juce::Component,
                         public juce::ChangeBroadcaster
{
public:
    static constexpr int valueCount = 13;
    static constexpr int drawbarCount = 9;
    static constexpr int pitchWheelIndex = 11, modWheelIndex = 12;
    static constexpr int designWidth = 460, designHeight = 160;

    explicit ChannelCntrClass (int channel);

    // Stores a value (0..8 drawbars, 11 pitch wheel, 12 modulation) as the
    // byte the picture reads, and repaints only what shows it. An index
    // outside the 13 entries changes nothing.
    void setValue (int index, int value);

    void mouseDown (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The part of the miniature that shows entry index at the current scale,
    // clipped to its size; empty for an entry that nothing shows.
    juce::Rectangle<int> areaShowing (int index) const;

    // Which of the eleven frames of the level-bar strip a drawbar value shows.
    static int levelFrame (int value);

    // Where the slider cap and a wheel marker stand for a value at a scale.
    static int capTop (int value, float scale);
    static int markerTop (int value, float scale);

    const int channel;
    juce::int8 values[valueCount] {};
    int sliderX[drawbarCount] {};
    float scale = 1.0f;

private:
    void drawSlider (juce::Graphics&, int index) const;
    void drawMarker (juce::Graphics&, float x, int value) const;

    juce::Image background, sliderCap, levelBars, wheelMarker;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ChannelCntrClass)
};
