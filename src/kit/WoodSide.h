#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A wooden end cheek at one side of the editor window (0 left, 1 right; both
// are drawn alike), the picture stretched over the whole component.
class WoodSide : public juce::Component
{
public:
    explicit WoodSide (int side);

    void paint (juce::Graphics&) override;
    void resized() override {}

    const juce::uint8 side;
    juce::Image woodImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WoodSide)
};
