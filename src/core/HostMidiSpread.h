#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// Spreads MIDI stamped in milliseconds over a block of numSamples samples: the
// first event lands at 0, the others in proportion to their stamps (rounded to
// the nearest sample, halves to even, clamped into the block).
void spreadStampedMidi (const juce::MidiBuffer& stamped, juce::MidiBuffer& dest, int numSamples);
