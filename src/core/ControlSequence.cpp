#include "core/ControlSequence.h"

namespace
{
    constexpr int valueOffset = 8192;
    constexpr int addressControllers[] { 110, 111, 112, 113, 114 };
    constexpr int valueHighController = 118;
    constexpr int valueLowController = 119;
    constexpr int lastChannelByte = 15;
}

juce::Array<juce::uint8> buildControlSequence (int channel, int part1, int part2, int part3,
                                               int part4, int part5, int value)
{
    juce::Array<juce::uint8> triples;

    const auto add = [&] (int controller, int data)
    {
        triples.add ((juce::uint8) channel, (juce::uint8) controller, (juce::uint8) data);
    };

    const int parts[] { part1, part2, part3, part4, part5 };

    for (int i = 0; i < 5; ++i)
        add (addressControllers[i], parts[i]);

    // Truncating division: for a sum below zero both halves come out negative
    // and are cut to their low bits like every other number here.
    add (valueHighController, (value + valueOffset) / 128);
    add (valueLowController, (value + valueOffset) % 128);
    return triples;
}

juce::MidiBuffer controlSequenceBlock (const juce::Array<juce::uint8>& triples)
{
    juce::MidiBuffer block;

    for (int i = 0; i + 2 < triples.size(); i += 3)
    {
        const auto channel = triples[i];
        const juce::uint8 message[] { (juce::uint8) (0xB0 + juce::jmin ((int) channel, lastChannelByte)),
                                      (juce::uint8) (triples[i + 1] & 0x7F),
                                      (juce::uint8) (triples[i + 2] & 0x7F) };
        block.addEvent (message, 3, 0);
    }

    return block;
}
