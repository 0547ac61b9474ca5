#pragma once

#include <juce_core/juce_core.h>

// Object data inside system exclusive: the data bytes read as one bit stream,
// least significant bit first, cut into 7-bit MIDI data bytes. Seven data bytes
// become eight MIDI bytes; a last group of r bytes becomes r + 1.
juce::MemoryBlock pack7BitData (const juce::MemoryBlock& data);

// The inverse: every 8 MIDI bytes give 7 data bytes, a last group of t bytes
// gives t - 1 (a single leftover byte gives nothing). A closing F7 is dropped;
// each byte counts with its low 7 bits. `out` is replaced.
void unpack7BitData (juce::MemoryBlock& out, const juce::MemoryBlock& packed);

// The object dump message, as the payload that MidiCntrState::sendInstrumentSysex
// takes: four bytes the header replaces, 02 00 00 target part 00 mode, the
// packed object, F7. `out` is replaced.
void buildObjectSysex (int target, int part, const juce::MemoryBlock& object, int mode, juce::MemoryBlock& out);
