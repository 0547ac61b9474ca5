#pragma once

#include <juce_core/juce_core.h>

// Values of the latency mode setting.
namespace LatencyMode
{
    enum : int { user = 400, small = 401, medium = 402, large = 403 };
}

// How many milliseconds MIDI to the instrument is sent late, so that it sounds
// with the host's audio: below 100 the user's figure for the sample rate, USER
// the user's buffer-range figure, SMALL/MEDIUM/LARGE fixed tables by rate.
int outputLatencyMs (int latencyMode, const juce::Array<int>& userLatencies, int sampleRateCode) noexcept;
