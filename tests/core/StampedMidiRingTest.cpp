// The lock-free handoff of stamped messages: what is taken is what was
// written, oldest first, once; what a full ring overwrote is counted.
#include <atomic>
#include <memory>
#include <thread>
#include <gtest/gtest.h>

#include "core/StampedMidiRing.h"

namespace
{
    // Taken from the ring, so the cases below can name exact boundaries: a full ring, one message
    // past it, and several rings' worth.
    constexpr int capacity = StampedMidiRing::capacity;

    // Message n carries n as its stamp and bytes made from n, so that a
    // message torn between two writes, or handed over twice, shows.
    StampedMidiRing::Message numbered (juce::uint32 n)
    {
        StampedMidiRing::Message message;
        message.stamp = n;
        // The size cycles through 1, 2 and 3 with n, and the bytes hold n's low 21 bits in
        // seven-bit groups, the first with its top bit set. For n = 130, the size is 2 and the
        // bytes are 0x82, 0x01.
        message.size = 1 + (int) (n % 3);
        message.bytes = { (juce::uint8) (0x80 | (n & 0x7F)), (juce::uint8) ((n >> 7) & 0x7F), (juce::uint8) ((n >> 14) & 0x7F) };

        // Bytes past the size are zeroed, so comparing whole arrays also catches stray bytes
        // beyond the message.
        for (int i = message.size; i < StampedMidiRing::longestMessage; ++i)
            message.bytes[(size_t) i] = 0;

        return message;
    }

    bool isWhole (const StampedMidiRing::Message& message)
    {
        // Rebuilds the message its stamp names; any other size or byte means parts of two writes
        // were mixed.
        const auto expected = numbered (message.stamp);
        return message.size == expected.size && message.bytes == expected.bytes;
    }

    struct Ring
    {
        void write (juce::uint32 from, juce::uint32 count)
        {
            for (auto n = from; n < from + count; ++n)
                ring->write (numbered (n));
        }

        std::vector<juce::uint32> take()
        {
            // take fills the preallocated array and returns how many messages it holds, and only
            // that many entries are looked at.
            const int count = ring->take (*taken);
            std::vector<juce::uint32> stamps;

            for (int i = 0; i < count; ++i)
            {
                EXPECT_TRUE (isWhole ((*taken)[(size_t) i])) << "message " << (*taken)[(size_t) i].stamp;
                stamps.push_back ((*taken)[(size_t) i].stamp);
            }

            return stamps;
        }

        std::unique_ptr<StampedMidiRing> ring = std::make_unique<StampedMidiRing>();
        std::unique_ptr<StampedMidiRing::Messages> taken = std::make_unique<StampedMidiRing::Messages>();
    };

    std::vector<juce::uint32> range (juce::uint32 from, juce::uint32 count)
    {
        std::vector<juce::uint32> stamps;

        for (auto n = from; n < from + count; ++n)
            stamps.push_back (n);

        return stamps;
    }
}

TEST (StampedMidiRingTest, WhatIsWrittenIsTakenOnceInOrderAndAFullRingLosesItsOldest)
{
    struct Case
    {
        const char* what;
        juce::uint32 written;
        juce::uint32 firstTaken;
    };

    // With N the capacity, writing N + 1 loses message 0, and writing 3N + 7 loses the first 2N +
    // 7. So what is taken is always the last N written at most, and lost() counts the rest.
    for (const auto& c : { Case { "nothing", 0, 0 },
                           Case { "a few", 5, 0 },
                           Case { "a full ring", capacity, 0 },
                           Case { "one too many", capacity + 1, 1 },
                           Case { "three rings' worth", 3 * capacity + 7, 2 * capacity + 7 } })
    {
        SCOPED_TRACE (c.what);
        Ring ring;
        ring.write (0, c.written);

        EXPECT_EQ (ring.take(), range (c.firstTaken, c.written - c.firstTaken));
        EXPECT_EQ (ring.ring->lost(), c.firstTaken);
        EXPECT_TRUE (ring.take().empty()) << "nothing is taken twice";
    }
}

TEST (StampedMidiRingTest, WritingGoesOnAcrossTakesAndTheSlotsWrap)
{
    Ring ring;
    // Starting N − 10 in makes the second batch of N cross the end of the slots and wrap; since
    // the first take emptied the ring, nothing is lost.
    ring.write (0, capacity - 10);
    EXPECT_EQ (ring.take().size(), (size_t) capacity - 10);

    ring.write (capacity - 10, capacity);
    EXPECT_EQ (ring.take(), range (capacity - 10, capacity));
    EXPECT_EQ (ring.ring->lost(), 0u);
}

TEST (StampedMidiRingTest, ADiscardDropsWhatWasWrittenBeforeItAndNothingAfter)
{
    Ring ring;
    ring.write (0, 5);
    ring.ring->discardWritten();
    ring.write (5, 2);

    EXPECT_EQ (ring.take(), range (5, 2));
    EXPECT_EQ (ring.ring->lost(), 0u) << "what was discarded was not lost";

    // A discard of a ring that overflowed drops the overflow uncounted too.
    ring.write (7, 2 * capacity);
    ring.ring->discardWritten();
    EXPECT_TRUE (ring.take().empty());
    EXPECT_EQ (ring.ring->lost(), 0u);
}

TEST (StampedMidiRingTest, OnlyAMessagesOwnBytesAreKept)
{
    Ring ring;
    StampedMidiRing::Message message;
    // The largest stamp, and a third byte past size 2, show that the stamp comes back whole and
    // that bytes beyond the size come back as zero.
    message.stamp = 0xFFFFFFFFu;
    message.bytes = { 0xC3, 0x05, 0x7F };
    message.size = 2;
    ring.ring->write (message);

    ASSERT_EQ (ring.ring->take (*ring.taken), 1);
    const auto& taken = (*ring.taken)[0];
    EXPECT_EQ (taken.stamp, 0xFFFFFFFFu);
    EXPECT_EQ (taken.size, 2);
    EXPECT_EQ (taken.bytes[0], 0xC3);
    EXPECT_EQ (taken.bytes[1], 0x05);
    EXPECT_EQ (taken.bytes[2], 0x00);
}

// A writer that never waits and a reader that now and then lets it run a ring
// and a half ahead: every message taken is whole and comes after the one
// taken before it, and the gaps between them are exactly what was counted lost.
TEST (StampedMidiRingTest, AWriterAndAReaderOnTwoThreadsLoseOnlyWhatIsCounted)
{
    constexpr juce::uint32 total = 1000000;
    Ring ring;
    std::atomic<juce::uint32> writtenSoFar { 0 };

    std::thread writer ([&]
    {
        for (juce::uint32 n = 0; n < total; ++n)
        {
            ring.ring->write (numbered (n));
            // Release pairs with the reader's acquire, so a count the reader sees is never ahead
            // of the writes already done.
            writtenSoFar.store (n + 1, std::memory_order_release);
        }
    });

    juce::uint64 taken = 0, gaps = 0, torn = 0, outOfOrder = 0;
    juce::int64 last = -1;

    for (int round = 0;; ++round)
    {
        // Read before the take: if the writer was already done and this take then finds nothing,
        // the ring has been drained.
        const bool writerDone = writtenSoFar.load (std::memory_order_acquire) == total;

        // Every 64th round, the reader waits until the writer is a ring and a half ahead, which
        // forces overwrites so that lost() is sure to grow.
        if (round % 64 == 63)
        {
            const auto aheadTo = std::min (total, writtenSoFar.load() + capacity + capacity / 2);

            while (writtenSoFar.load (std::memory_order_acquire) < aheadTo)
                std::this_thread::yield();
        }

        const int count = ring.ring->take (*ring.taken);

        for (int i = 0; i < count; ++i)
        {
            const auto& message = (*ring.taken)[(size_t) i];

            if (! isWhole (message))
                ++torn;

            // A stamp not above the last one means a message came twice or out of order; otherwise
            // the stamps skipped in between are counted as gaps.
            if ((juce::int64) message.stamp <= last)
                ++outOfOrder;
            else
                gaps += (juce::uint64) ((juce::int64) message.stamp - last - 1);

            last = message.stamp;
        }

        taken += (juce::uint64) count;

        if (writerDone && count == 0)
            break;
    }

    writer.join();
    // Messages after the last one taken were never taken, so they count as gaps too; if the last
    // one taken was 999999, this adds 0.
    gaps += (juce::uint64) ((juce::int64) total - 1 - last);

    EXPECT_EQ (torn, 0u);
    EXPECT_EQ (outOfOrder, 0u) << "taken twice or out of order";
    EXPECT_EQ (taken + ring.ring->lost(), total);
    EXPECT_EQ (gaps, ring.ring->lost()) << "what was lost is exactly what was skipped";
    EXPECT_GT (ring.ring->lost(), 0u) << "the reader never fell a ring behind: the test proves nothing of overflow";
    EXPECT_GT (taken, (juce::uint64) capacity) << "too little was taken to show the order";
}
