#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// One line of text on an optional fill and frame, or over a picture. A click
// inside sends a change message; the owner knows which label it was.
class StsLabel : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    enum Style
    {
        pictureStyle = -1,
        textOnly = 0,
        filled = 1,
        framed = 2     // and above: fill, frame and text
    };

    StsLabel() = default;

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;

    int style = textOnly;
    juce::Image picture;
    juce::String text;
    juce::String fontName;
    float fontHeight = 12.0f;
    int fontStyle = juce::Font::plain;
    int justification = juce::Justification::centred;
    juce::Colour textColour { 0xff000000 }, fillColour { 0xff000000 }, frameColour { 0xff000000 };

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsLabel)
};
