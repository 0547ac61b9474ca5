#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "performance/KeyPlayClass.h"

class MidiCntrState;

// The strip along the bottom of the editor: one line of status text (the
// device state) and the computer-keyboard note player.
class AppFoot : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    // Builds the note player for the controller, hidden; its owner places it.
    explicit AppFoot (MidiCntrState& controller);

    void mouseMove (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}

    // Replaces the status line and repaints it.
    void showStatus (const juce::String& text);

    static constexpr int textBoxWidth = 500;

    juce::String statusText;
    int textX = 10, textY = 5, textSize = 10;
    std::unique_ptr<KeyPlayClass> keyPlayer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppFoot)
};
