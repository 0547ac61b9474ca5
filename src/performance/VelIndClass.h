#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// The "Note Velocity" slider of the keyboard panel: sets the controller's fixed
// velocity of the on-screen keys; at 4 or less it reads "KBD" and the keys take
// the velocity from the click's height.
class VelIndClass : public juce::Component
{
public:
    explicit VelIndClass (MidiCntrState& controller);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;

    // Shows the controller's velocity again, after another control (the
    // computer keys) stepped it.
    void showControllerVelocity();

    // The rectangle the panel's layout returns the indicator to.
    juce::Rectangle<int> homeBounds() const { return { homeX, homeY, homeWidth, homeHeight }; }

    MidiCntrState& controller;
    int homeX = 15, homeY = 32, homeHeight = 120, homeWidth = 70;
    bool dragging = false;
    float scale = 1.0f;
    int value = -1;
    juce::Image picture;

    static constexpr int keyboardVelocityLimit = 4;   // at or below: the click's height sets the velocity

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelIndClass)
};
