#include <gtest/gtest.h>

#include <vector>

#include "core/InstrumentOutbox.h"

namespace
{
    struct Received
    {
        InstrumentOutbox::Kind kind;
        double dueMs;
        std::vector<juce::uint8> bytes;

        bool operator== (const Received& other) const
        {
            return kind == other.kind && dueMs == other.dueMs && bytes == other.bytes;
        }
    };

    std::vector<Received> takeAll (InstrumentOutbox& outbox)
    {
        std::vector<Received> taken;
        outbox.takeAll ([&] (const InstrumentOutbox::Taken& message)
        {
            taken.push_back ({ message.kind, message.dueMs, { message.bytes, message.bytes + message.size } });
        });
        return taken;
    }

    std::vector<juce::uint8> bytesOfMessage (int number, int size)
    {
        std::vector<juce::uint8> bytes ((size_t) size);

        for (int i = 0; i < size; ++i)
            bytes[(size_t) i] = (juce::uint8) (number * 31 + i);

        return bytes;
    }
}

// Round after round, messages of one record and of several go through a ring
// far smaller than what passes through it: each comes out whole, in order.
TEST (InstrumentOutbox, MessagesComeOutWholeAndInOrderLapAfterLap)
{
    InstrumentOutbox outbox (8);
    const int sizes[] = { 1, 3, InstrumentOutbox::bytesPerRecord, InstrumentOutbox::bytesPerRecord + 1, 100 };
    int number = 0;

    for (int round = 0; round < 40; ++round)
    {
        std::vector<Received> sent;

        for (const int size : sizes)
        {
            // Every other round without the message of three records, so that
            // messages straddle the ring's end at changing places.
            if (size > 2 * InstrumentOutbox::bytesPerRecord && round % 2 == 0)
                continue;

            const Received message { InstrumentOutbox::Kind::message, 1000.0 + number, bytesOfMessage (number, size) };
            ++number;
            ASSERT_TRUE (outbox.post (message.kind, message.dueMs, message.bytes.data(), (int) message.bytes.size()));
            sent.push_back (message);
        }

        EXPECT_EQ (takeAll (outbox), sent) << round;
        EXPECT_TRUE (outbox.isEmpty());
    }

    EXPECT_EQ (outbox.droppedMessages(), 0);
}

// A full ring: a clock tick at the head gives way to a new message; any other
// head keeps its place and the new message is dropped and counted.
TEST (InstrumentOutbox, AFullRingMakesAClockTickAtItsHeadGiveWay)
{
    InstrumentOutbox outbox (4);
    const juce::uint8 tick[] { 0xF8 };
    const juce::uint8 note[] { 0x90, 60, 100 };

    // A lap first, so the full ring below is not the first one.
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE (outbox.post (InstrumentOutbox::Kind::message, 1.0, note, 3));

    ASSERT_EQ (takeAll (outbox).size(), 4u);

    ASSERT_TRUE (outbox.post (InstrumentOutbox::Kind::clockTick, 10.0, tick, 1));

    for (int i = 0; i < 3; ++i)
        ASSERT_TRUE (outbox.post (InstrumentOutbox::Kind::message, 11.0 + i, note, 3));

    EXPECT_TRUE (outbox.post (InstrumentOutbox::Kind::message, 20.0, note, 3));
    EXPECT_EQ (outbox.droppedMessages(), 0);
    EXPECT_FALSE (outbox.post (InstrumentOutbox::Kind::message, 21.0, note, 3));
    EXPECT_EQ (outbox.droppedMessages(), 1);

    const std::vector<juce::uint8> noteBytes (note, note + 3);
    const std::vector<Received> expected
    {
        { InstrumentOutbox::Kind::message, 11.0, noteBytes },
        { InstrumentOutbox::Kind::message, 12.0, noteBytes },
        { InstrumentOutbox::Kind::message, 13.0, noteBytes },
        { InstrumentOutbox::Kind::message, 20.0, noteBytes },
    };
    EXPECT_EQ (takeAll (outbox), expected);
}
