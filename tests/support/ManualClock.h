#pragma once

#include <atomic>

#include "core/MillisecondClock.h"

// The plug-in's millisecond counter, moved by hand, in place for the life of
// the object.
class ManualClock final : public MillisecondClock
{
public:
    explicit ManualClock (juce::uint32 start = 1000) : counter (start) {}

    juce::uint32 milliseconds() const noexcept override { return counter.load(); }

    void advance (juce::uint32 milliseconds) noexcept { counter += milliseconds; }

private:
    std::atomic<juce::uint32> counter;
    MillisecondClock::Replacement replacement { *this };
};
