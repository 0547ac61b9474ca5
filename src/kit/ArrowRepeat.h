#pragma once

#include <juce_events/juce_events.h>

// A stepping arrow: a press steps once at once; held, it steps on, first
// after a pause longer than a click lasts, then at a steady pace, each step
// a tick of the control's timer.
namespace ArrowRepeat
{
    constexpr int firstRepeatMilliseconds = 400;
    constexpr int repeatMilliseconds = 100;

    // At the press, after its step.
    inline void start (juce::Timer& timer) { timer.startTimer (firstRepeatMilliseconds); }

    // At each tick, after its step: the pace after the first pause.
    inline void keepPace (juce::Timer& timer)
    {
        if (timer.getTimerInterval() != repeatMilliseconds)
            timer.startTimer (repeatMilliseconds);
    }
}
