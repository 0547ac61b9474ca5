#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The millisecond slider of the latency panel, 0..1000: a press on the arrow
// at either end steps the value once, and holding it steps on; dragging on
// the track sets it. Every change, and every step of a held arrow, sends a
// change message.
class RateSlider : public juce::Component,
                   public juce::ChangeBroadcaster,
                   public juce::Timer
{
public:
    RateSlider();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseDoubleClick (const juce::MouseEvent&) override {}
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}
    void timerCallback() override;

    static constexpr int sliderWidth = 200;
    static constexpr int sliderHeight = 18;
    static constexpr int trackStart = 18;      // the value bar spans x 18 .. 182
    static constexpr int trackLength = 164;

    float value = 0.0f;
    const float maxValue = 1000.0f;
    const float pixelsPerUnit = (float) trackLength / 1000.0f;
    int step = 1;
    bool leftPressed = false, rightPressed = false, dragging = false;
    juce::Image trackImage, pressedImage;

private:
    void setAndReport (float v);
    // Whole pixels of the value bar; computed from the whole track so that
    // round values land on whole pixels.
    int barPixels() const noexcept { return (int) (value * (float) trackLength / maxValue); }

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RateSlider)
};
