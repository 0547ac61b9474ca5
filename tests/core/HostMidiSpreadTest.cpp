#include <gtest/gtest.h>

#include "core/HostMidiSpread.h"

namespace
{
    juce::Array<int> positionsOf (const juce::MidiBuffer& buffer)
    {
        juce::Array<int> positions;
        for (const auto metadata : buffer)
            positions.add (metadata.samplePosition);
        return positions;
    }

    juce::MidiBuffer stampedAt (std::initializer_list<int> stamps)
    {
        juce::MidiBuffer buffer;
        for (auto stamp : stamps)
            buffer.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 90), stamp);
        return buffer;
    }
}

TEST (HostMidiSpread, SpreadsMillisecondStampsOverTheBlock)
{
    struct Case { std::initializer_list<int> stamps; int samples; juce::Array<int> expected; };
    const Case cases[] =
    {
        { { 1000, 1005, 1010 }, 512, { 0, 233, 465 } },
        { { 42 },               256, { 0 } },
        { { 0, 0, 1 },          3,   { 0, 0, 2 } },    // 1 × 3/2 = 1.5 goes to the even 2
        { { 0, 1 },             1,   { 0, 0 } },       // clamped into the block
    };

    for (auto& c : cases)
    {
        juce::MidiBuffer host;
        spreadStampedMidi (stampedAt (c.stamps), host, c.samples);
        EXPECT_EQ (positionsOf (host), c.expected);
    }
}

TEST (HostMidiSpread, AnEmptyBufferOrBlockAddsNothing)
{
    juce::MidiBuffer host;
    spreadStampedMidi ({}, host, 512);
    spreadStampedMidi (stampedAt ({ 1, 2 }), host, 0);
    EXPECT_TRUE (host.isEmpty());
}
