/*
 * Builds the addressed control sequence as 21 bytes of triples, then turns those triples into
 * seven three-byte controller messages.
 */
#include "core/ControlSequence.h"

namespace
{
    constexpr int valueOffset = 8192;
    constexpr int addressControllers[] { 110, 111, 112, 113, 114 };
    constexpr int valueHighController = 118;
    constexpr int valueLowController = 119;
    constexpr int lastChannelByte = 15;
}

ControlSequenceTriples buildControlSequence (int channel, int part1, int part2, int part3,
                                             int part4, int part5, int value)
{
    ControlSequenceTriples triples {};
    size_t next = 0;

    // Each call fills the next three bytes; the seven calls below fill all 21 exactly.
    const auto add = [&] (int controller, int data)
    {
        triples[next++] = (juce::uint8) channel;
        triples[next++] = (juce::uint8) controller;
        triples[next++] = (juce::uint8) data;
    };

    const int parts[] { part1, part2, part3, part4, part5 };

    for (int i = 0; i < 5; ++i)
        add (addressControllers[i], parts[i]);

    // Truncating division: for a sum below zero both halves come out negative
    // and are cut to their low bits like every other number here.
    add (valueHighController, (value + valueOffset) / 128);
    // Value 0 gives 8192, so high 64 and low 0; value -100 gives 8092, so 63 and 28.
    add (valueLowController, (value + valueOffset) % 128);
    return triples;
}

ControlSequenceMessages controlSequenceMessages (const ControlSequenceTriples& triples)
{
    ControlSequenceMessages messages {};

    for (size_t m = 0; m < messages.size(); ++m)
    {
        const auto* triple = triples.data() + 3 * m;
        // A channel byte of 20 is capped to 15 and goes out as status 0xBF; controller 130 goes
        // out as 2.
        messages[m] = { (juce::uint8) (0xB0 + juce::jmin ((int) triple[0], lastChannelByte)),
                        (juce::uint8) (triple[1] & 0x7F),
                        (juce::uint8) (triple[2] & 0x7F) };
    }

    return messages;
}
