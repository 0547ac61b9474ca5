/*
 * Converts between control values and pixel positions for the knob, fader and drawbar using plain
 * arithmetic, with no shared state.
 */
#include "kit/StsContScale.h"

#include <algorithm>
#include <cmath>

namespace StsContScale
{
    int span (int min, int max) noexcept
    {
        return max == min ? 1 : max - min;
    }

    float faderStep (int min, int max) noexcept
    {
        return (float) span (min, max) / (float) faderTravel;
    }

    float drawbarStep (int min, int max) noexcept
    {
        return (float) span (min, max) / (float) drawbarTravel;
    }

    int knobFrame (int value, int min, int max) noexcept
    {
        const double range = span (min, max);
        // This works out to (value - min) / range * 300 / 5.3. With range 0..100 and value 50 that
        // is 28.3, frame 28; above about 93.6% of the range it gives 54.
        const double f = (300.0 - (range - (double) (value - min)) * 300.0 / range) / 5.3;

        if (f > 53.0)
            return knobFrameCount - 1;

        return std::max (0, (int) std::nearbyint (f));   // halves to even
    }

    int faderCapTop (int value, int max, float step) noexcept
    {
        return (int) ((float) (max - value) / step + 1.0f);
    }

    int knobProposal (int startValue, int dx, int dy, int max) noexcept
    {
        if (max <= 14)
            return startValue - dy / 15 + dx / 15;

        return startValue - dy + dx;
    }

    int faderProposal (int y, int max, float step, bool hasCaption) noexcept
    {
        // Truncation drops part pixels: max 137, step 1 and y 50 give t 44 and a proposal of 93.
        const int t = (int) ((float) (y - 6) * step);
        return hasCaption ? 14 + max - t : max - std::max (t, 0);
    }

    int drawbarProposal (int y, int max, float step) noexcept
    {
        const int t = (int) ((float) (y - 20) * step);
        return max - std::max (t, 0);
    }
}
