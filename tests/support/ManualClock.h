#pragma once

#include <atomic>

#include "core/MillisecondClock.h"

// The plug-in's millisecond counter, moved by hand, in place for the life of
// the object. It can stand between two milliseconds: the whole counter reads
// the millisecond begun, the precise one adds the fraction.
class ManualClock final : public MillisecondClock
{
public:
    explicit ManualClock (juce::uint32 start = 1000) : counter (start) {}

    juce::uint32 milliseconds() const noexcept override { return counter.load(); }
    double preciseMilliseconds() const noexcept override { return (double) counter.load() + fraction.load(); }

    void advance (juce::uint32 milliseconds) noexcept { counter += milliseconds; }

    // How far past the whole millisecond the clock stands, 0 up to 1.
    void setFraction (double ofAMillisecond) noexcept { fraction = ofAMillisecond; }

private:
    std::atomic<juce::uint32> counter;
    std::atomic<double> fraction { 0.0 };
    MillisecondClock::Replacement replacement { *this };
};
