/*
 * Turns a host's normalised value into a row integer, rejecting non-finite input and clamping
 * steps and result rather than overflowing.
 */
#include "core/HostParameterValue.h"

#include <cmath>
#include <juce_core/juce_core.h>

std::optional<int> rowValueOfHostValue (int minimum, int maximum, float normalised)
{
    if (! std::isfinite (normalised))
        return std::nullopt;

    constexpr double largestSteps = 1 << 23;
    const float scaled = (float) (maximum - minimum) * normalised;
    // Minimum 0, maximum 127, normalised 0.5 gives 63.5, which rounds to even: 64.
    const double steps = juce::jlimit (-largestSteps, largestSteps, (double) std::nearbyint (scaled));
    return (int) juce::jlimit ((double) std::numeric_limits<int>::min(), (double) std::numeric_limits<int>::max(),
                               (double) minimum + steps);
}
