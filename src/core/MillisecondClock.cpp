/*
 * Supplies the standard clock, a function-local static built on first use, which reads the
 * framework's millisecond counter and its high-resolution form.
 */
#include "core/MillisecondClock.h"

namespace
{
    struct SystemMillisecondClock final : MillisecondClock
    {
        juce::uint32 milliseconds() const noexcept override { return juce::Time::getMillisecondCounter(); }
        double preciseMilliseconds() const noexcept override { return juce::Time::getMillisecondCounterHiRes(); }
    };
}

MillisecondClock& MillisecondClock::standard() noexcept
{
    static SystemMillisecondClock clock;
    return clock;
}
