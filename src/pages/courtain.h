#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The translucent cover laid over a muted zone's row: it dims the row and
// takes its clicks, reporting each press by change message.
class courtain : public juce::Component,
                 public juce::ChangeBroadcaster
{
public:
    courtain() = default;

    void mouseDown (const juce::MouseEvent&) override { sendChangeMessage(); }
    void paint (juce::Graphics& g) override { g.fillAll (juce::Colour (0x99000000)); }
    void resized() override {}

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (courtain)
};
