/*
 * Checks that millisecond-stamped MIDI is laid out over an audio block. The first message lands at
 * sample 0, and each later one is placed in proportion to its stamp's distance from the first,
 * kept inside the block. This also holds when the stamp counter wraps. An empty run or a
 * zero-sample block leaves the host buffer untouched.
 */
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

    // Every message is the same three-byte note-on and only its stamp differs, so the positions
    // depend on the stamps alone.
    std::vector<StampedMidiRing::Message> stampedAt (std::initializer_list<juce::uint32> stamps)
    {
        std::vector<StampedMidiRing::Message> messages;
        for (auto stamp : stamps)
            messages.push_back ({ stamp, { 0x90, 60, 90 }, 3 });
        return messages;
    }

    // The run points into the vector's storage, so the vector must outlive every use of the run,
    // as stamped does in the loop below.
    StampedRun runOf (const std::vector<StampedMidiRing::Message>& messages)
    {
        return { messages.data(), (int) messages.size() };
    }
}

TEST (HostMidiSpread, SpreadsMillisecondStampsOverTheBlock)
{
    struct Case { std::initializer_list<juce::uint32> stamps; int samples; juce::Array<int> expected; };
    // The expected positions fit offset × samples / (last offset + 1): 5 × 512 / 11 = 232.7 gives
    // 233, and 10 × 512 / 11 = 465.5 gives 465.
    const Case cases[] =
    {
        { { 1000, 1005, 1010 }, 512, { 0, 233, 465 } },
        { { 42 },               256, { 0 } },
        { { 0, 0, 1 },          3,   { 0, 0, 2 } },    // 1 × 3/2 = 1.5 goes to the even 2
        { { 0, 1 },             1,   { 0, 0 } },       // clamped into the block
        { { 0xFFFFFFFBu, 0, 5 }, 512, { 0, 233, 465 } },   // across the counter's wrap
    };

    for (auto& c : cases)
    {
        juce::MidiBuffer host;
        const auto stamped = stampedAt (c.stamps);
        spreadStampedMidi (runOf (stamped), host, c.samples);
        EXPECT_EQ (positionsOf (host), c.expected);
    }
}

TEST (HostMidiSpread, AnEmptyRunOrBlockAddsNothing)
{
    juce::MidiBuffer host;
    spreadStampedMidi ({}, host, 512);
    const auto stamped = stampedAt ({ 1, 2 });
    spreadStampedMidi (runOf (stamped), host, 0);
    EXPECT_TRUE (host.isEmpty());
}
