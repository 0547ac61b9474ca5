#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The note meter of a mixer channel strip: raised to each note's velocity, it
// falls back by itself, 8 steps every 60 ms, until it is dark.
class Vu_Meter : public juce::Component,
                 public juce::Timer
{
public:
    Vu_Meter();

    // A level below the one shown changes nothing.
    void showLevel (int newLevel);

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    static constexpr int fallMilliseconds = 60;

    int level = 0;
    juce::Image meterImage;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Vu_Meter)
};
