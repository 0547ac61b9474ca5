/*
 * Picks how many milliseconds output is delayed, taking the figure from the user's table or from
 * one of three fixed tables indexed by sample-rate code.
 */
#include "core/OutputLatency.h"

int outputLatencyMs (int latencyMode, const UserLatencyTable& userLatencies, int sampleRateCode) noexcept
{
    constexpr int rateCodes = 6;
    constexpr int small[rateCodes]  = { 66, 62, 34, 32, 22, 20 };
    constexpr int medium[rateCodes] = { 67, 64, 34, 31, 23, 20 };
    constexpr int large[rateCodes]  = { 138, 128, 70, 64, 45, 40 };

    const auto byRate = [sampleRateCode] (const int (&table)[rateCodes])
    {
        // A code outside 0..5 gives 0, and code 2 under medium gives 34.
        return juce::isPositiveAndBelow (sampleRateCode, rateCodes) ? table[sampleRateCode] : 0;
    };

    // Any mode below 100, negatives included, reads the user's entry for the rate code, and a code
    // the table lacks reads 0.
    if (latencyMode < 100)
        return userLatencies[sampleRateCode];

    switch (latencyMode)
    {
        case LatencyMode::user:   return userLatencies[UserLatencyTable::bufferRangeEntry];
        case LatencyMode::small:  return byRate (small);
        case LatencyMode::medium: return byRate (medium);
        case LatencyMode::large:  return byRate (large);
        default:                  return 0;
    }
}
