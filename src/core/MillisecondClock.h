#pragma once

#include <juce_core/juce_core.h>

#include "core/ReplaceableService.h"

// The millisecond counter behind every throttle, mute and age of the plug-in,
// and the start time of the blocks sent to the instrument. The standard clock
// is juce::Time::getMillisecondCounter.
class MillisecondClock : public ReplaceableService<MillisecondClock>
{
public:
    virtual ~MillisecondClock() = default;

    virtual juce::uint32 milliseconds() const noexcept = 0;

    static juce::uint32 now() noexcept { return current().milliseconds(); }

    static MillisecondClock& standard() noexcept;
};
