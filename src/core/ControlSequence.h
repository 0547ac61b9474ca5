#pragma once

#include <array>
#include <juce_audio_basics/juce_audio_basics.h>

// The addressed control sequence: seven controller messages on one channel,
// controllers 110..114 carrying the five address parts and 118/119 the value
// offset by 8192 (high and low 7 bits). Built on the stack, so that the audio
// thread can send one.
using ControlSequenceTriples = std::array<juce::uint8, 21>;
using ControlSequenceMessages = std::array<std::array<juce::uint8, 3>, 7>;

// The seven (channel, controller, data) triples, each number cut to its low 8 bits.
ControlSequenceTriples buildControlSequence (int channel, int part1, int part2, int part3,
                                             int part4, int part5, int value);

// The controller messages of the triples, in order. Channel bytes of 15 and
// above all go out on channel 16; controller and data go out as their low 7 bits.
ControlSequenceMessages controlSequenceMessages (const ControlSequenceTriples& triples);
