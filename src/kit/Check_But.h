#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// An on/off switch drawn as a small lamp. Each press toggles it and sends a
// change message; the owner reads `on` and draws the caption beside it with
// drawCaption from its own paint.
class Check_But : public juce::Component,
                  public juce::ChangeBroadcaster
{
public:
    // Loads the lamp pictures; 30 x 30 until the owner sets its bounds.
    Check_But();

    // The caption in the owner's graphics, to the right of the lamp: within
    // (x + 30, y, 300, 15) where (x, y) is this box's position in the owner.
    void drawCaption (juce::Graphics& ownerGraphics) const;

    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    bool on = false;
    bool pressed = false;
    juce::String caption;
    juce::Colour captionColour { 0xff000000 };
    float captionFontHeight = 14.0f;
    juce::Image onPicture, offPicture, pressedPicture;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Check_But)
};
