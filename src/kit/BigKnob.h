#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The endless data knob of the selector pages: 36 positions, turned by
// dragging around it or by the wheel. After each change it sends a change
// message; the owner reads only the direction of the move.
class BigKnob : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    BigKnob();

    void mouseDrag (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The knob position under a pointer at (x, y): the angle clockwise from
    // straight below the knob's centre, in 36 steps.
    static int positionAt (int x, int y);

    static constexpr int framesPerStrip = 9;
    static constexpr int framePitch = 101;
    static constexpr int frameSize = 100;

    int value = 0;
    const int maxValue = 35;
    int direction = 0;
    juce::Image strips[4];
    juce::Rectangle<int> homeBounds;

private:
    void moveTo (int newValue);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BigKnob)
};
