#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Knob, list-bar and piano-key pictures with their painters, shared by every
// page; built with the controller, before any editor exists. Never shown.
class StsResor : public juce::Component
{
public:
    // Decodes all twelve pictures at once.
    StsResor();
    ~StsResor() override;

    // The status control's knob at (x, y): the body from its top-left 47 x 47 at
    // (x + 10, y), then frame 0..54 of a knob strip at (x, y - 14); everything
    // scaled by zoom.
    void paintKnob (juce::Graphics& g, int x, int y, int frame, bool useStripB, float zoom);

    // A caption bar w wide at (x, y) over the outline of the list frame under it.
    static void paintCaptionBar (juce::Graphics& g, int x, int y, int w, const juce::String& text);

    juce::Image stripPicture;
    juce::Image listBar, listCap, listGloss;
    juce::Image knobStripA, knobStripB, knobBase;
    juce::Image faderCap;
    juce::Image whiteKeyUp, whiteKeyDown, blackKeyUp, blackKeyDown;

    static constexpr int knobFramePitch = 47;
    static constexpr int knobFrameSize = 46;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsResor)
};
