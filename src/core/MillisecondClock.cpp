#include "core/MillisecondClock.h"

namespace
{
    struct SystemMillisecondClock final : MillisecondClock
    {
        juce::uint32 milliseconds() const noexcept override { return juce::Time::getMillisecondCounter(); }
    };
}

MillisecondClock& MillisecondClock::standard() noexcept
{
    static SystemMillisecondClock clock;
    return clock;
}
