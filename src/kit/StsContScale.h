#pragma once

// The status control's arithmetic between values and pixels, kept apart from
// drawing. An empty range (min equal to max) is taken as a range of 1, so the
// knob shows frame 0 and the fader its cap at the top instead of dividing 0 by 0.
namespace StsContScale
{
    constexpr int knobFrameCount = 55;
    constexpr int faderTravel = 137;    // pixels from the top to the bottom cap position
    constexpr int drawbarTravel = 109;

    int span (int min, int max) noexcept;

    // Value units per pixel of the fader and of the drawbar.
    float faderStep (int min, int max) noexcept;
    float drawbarStep (int min, int max) noexcept;

    // Knob frame 0..54 of a value: 0 at the minimum, 54 at the top and a few below it.
    int knobFrame (int value, int min, int max) noexcept;

    // Top of the fader cap in pixels for a value, 1 at the maximum.
    int faderCapTop (int value, int max, float step) noexcept;

    // The value a drag proposes, before clamping into the range. Knob: one unit a
    // pixel up or right, or one per 15 pixels when max <= 14.
    int knobProposal (int startValue, int dx, int dy, int max) noexcept;

    // Fader and drawbar: the pointer's height in the control; a fader with a
    // caption proposes 14 units more than the same height without one.
    int faderProposal (int y, int max, float step, bool hasCaption) noexcept;
    int drawbarProposal (int y, int max, float step) noexcept;
}
