#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "performance/NameSlot.h"

// The row across the top of the mixer: a "Chn. n" label and a program name
// slot for each of the 16 channels.
class MixButt : public juce::Component,
                public juce::ChangeBroadcaster
{
public:
    static constexpr int channelCount = 16;
    static constexpr int pitch = 61;   // from one channel to the next, as the strips below
    static constexpr int height = 62;

    MixButt();

    void paint (juce::Graphics&) override;
    void resized() override {}

    juce::OwnedArray<NameSlot> slots;   // index = MIDI channel

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MixButt)
};
