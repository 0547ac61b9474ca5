#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The settings button of the bar, drawn as three bars. A release on it reports
// the library manager's code by a change message; the bar passes it on.
class AppSetBarBut : public juce::Component,
                     public juce::ChangeBroadcaster
{
public:
    AppSetBarBut() = default;

    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void resized() override {}

    int code = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AppSetBarBut)
};
