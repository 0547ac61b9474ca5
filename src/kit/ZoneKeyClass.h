#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The x of the left edge of a note on the key-zone keyboard picture: 35 px per
// octave, white keys 5 px wide. Notes outside 0..128 count as the nearest end.
int zoneKeyX (int note);

// The thin keyboard of a setup zone's row: the keys outside the zone are
// shaded; dragging shifts the whole zone along the keyboard, keeping its width.
// It sends a change message on each drag step that moves the zone and on a
// release inside the strip; a locked strip only reports presses.
class ZoneKeyClass : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    ZoneKeyClass();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    static constexpr int stripWidth = 341;
    static constexpr int stripHeight = 14;

    int lowKey = 0, highKey = 0;
    const int maxKey = 127;
    bool locked = false;
    juce::Image keyboardImage;
    bool pressed = false;
    int dragStartX = 0, dragStartHigh = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ZoneKeyClass)
};
