#pragma once

#include <array>
#include <atomic>
#include <juce_core/juce_core.h>

// Values of the latency mode setting.
namespace LatencyMode
{
    enum : int { user = 400, small = 401, medium = 402, large = 403 };
}

// The user's latency figures: one per sample-rate code 0..5, then the one for
// the buffer range. The latency panel writes entries while the audio thread
// reads them; the table is never reallocated.
class UserLatencyTable
{
public:
    static constexpr int size = 7;
    static constexpr int bufferRangeEntry = 6;

    // An entry outside the table reads as 0.
    int operator[] (int index) const noexcept
    {
        return juce::isPositiveAndBelow (index, size) ? entries[(size_t) index].load (std::memory_order_relaxed) : 0;
    }

    void set (int index, int value) noexcept
    {
        if (juce::isPositiveAndBelow (index, size))
            entries[(size_t) index].store (value, std::memory_order_relaxed);
    }

    juce::Array<int> values() const
    {
        juce::Array<int> all;

        for (int i = 0; i < size; ++i)
            all.add ((*this)[i]);

        return all;
    }

private:
    std::array<std::atomic<int>, size> entries {};
};

// How many milliseconds MIDI to the instrument is sent late, so that it sounds
// with the host's audio: below 100 the user's figure for the sample rate, USER
// the user's buffer-range figure, SMALL/MEDIUM/LARGE fixed tables by rate.
int outputLatencyMs (int latencyMode, const UserLatencyTable& userLatencies, int sampleRateCode) noexcept;
