#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A pitch or modulation wheel, 0..127: dragged up and down (one unit per
// pixel, up raises) or turned with the mouse wheel; a spring-loaded wheel
// returns to 64 on release. Each change the user makes sends a change message;
// setValue, for moves that come from the instrument, sends none.
class WheelCnt : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    WheelCnt (int initialValue, bool springBack);

    void setValue (float v);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    static constexpr int centre = 64;
    static constexpr int frameWidth = 65;
    static constexpr int frameHeight = 260;
    static constexpr int framePitch = 68;

    float value = 0.0f;
    const float minValue = 0.0f, maxValue = 127.0f;
    const float pixelsPerUnit = 34.0f / 127.0f;
    int frame = 0;
    const bool springBack;
    int drawWidth = 31, drawHeight = 112;
    juce::Rectangle<float> homeBounds;
    juce::Image strip;
    int dragStartY = 0, dragStartValue = 0;

private:
    // Stores the value and its frame; false when it was already there.
    bool store (float v);
    void changeByUser (float v);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WheelCnt)
};
