#pragma once

#include <juce_core/juce_core.h>

#include "core/ReplaceableService.h"

// The millisecond counter behind every throttle, mute and age of the plug-in,
// and the start time of the blocks sent to the instrument. The standard clock
// is juce::Time::getMillisecondCounter, with juce::Time::getMillisecondCounterHiRes
// for start times that must not lose the fraction of a millisecond (clock ticks
// scheduled block after block would otherwise drift by up to a millisecond).
class MillisecondClock : public ReplaceableService<MillisecondClock>
{
public:
    virtual ~MillisecondClock() = default;

    virtual juce::uint32 milliseconds() const noexcept = 0;
    virtual double preciseMilliseconds() const noexcept = 0;

    static juce::uint32 now() noexcept { return current().milliseconds(); }
    static double preciseNow() noexcept { return current().preciseMilliseconds(); }

    static MillisecondClock& standard() noexcept;
};
