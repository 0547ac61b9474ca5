#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "core/StampedMidiRing.h"

// Messages stamped in milliseconds, oldest first.
struct StampedRun
{
    const StampedMidiRing::Message* first = nullptr;
    int count = 0;

    const StampedMidiRing::Message* begin() const noexcept { return first; }
    const StampedMidiRing::Message* end() const noexcept { return first + count; }
};

// Spreads the run over a block of numSamples samples: the first message lands
// at 0, the others in proportion to their stamps (rounded to the nearest
// sample, halves to even, clamped into the block). A stamp counts from the
// first, across the wrap of the millisecond counter as well.
void spreadStampedMidi (StampedRun run, juce::MidiBuffer& dest, int numSamples);
