#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"
#include "support/ThreadActivityCount.h"

namespace
{
    // Notes from the instrument copied for the host, and what the next audio
    // block takes of them.
    class HostBoundBufferTest : public ::testing::Test
    {
    protected:
        void play (int note)
        {
            controller->handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, note, (juce::uint8) 100));
        }

        struct Entry
        {
            int note, millisecond;
            bool operator== (const Entry& other) const { return note == other.note && millisecond == other.millisecond; }

            friend std::ostream& operator<< (std::ostream& out, const Entry& entry)
            {
                return out << entry.note << " at " << entry.millisecond;
            }
        };

        // Each note at the milliseconds it came after the oldest taken.
        std::vector<Entry> taken()
        {
            const auto run = controller->hostBound.takeStamped();
            std::vector<Entry> entries;

            for (const auto& message : run)
                entries.push_back ({ message.bytes[1], (int) (message.stamp - run.first->stamp) });

            return entries;
        }

        void buildControllerAt (juce::uint32 counter)
        {
            rig.clock.advance (counter - rig.clock.milliseconds());
            controller = std::make_unique<MidiCntrState>();
            controller->midiInToHost = true;
        }

        InstrumentRig rig;
        std::unique_ptr<MidiCntrState> controller;
    };

    constexpr juce::uint32 aroundTheWrap = 0xFFFFFFFFu - 150;
}

// A block takes what is at most 500 ms older than the newest note, whenever
// the counter stands, and however long the plug-in has run.
TEST_F (HostBoundBufferTest, ABlockTakesWhatCameWithin500MillisecondsOfTheNewest)
{
    struct Play
    {
        juce::uint32 after;   // milliseconds after the play before
        int note;
    };

    struct Case
    {
        const char* what;
        juce::uint32 start;
        std::vector<Play> plays;
        std::vector<Entry> taken;
    };

    const Case cases[] {
        { "500 ms apart", 1000, { { 0, 60 }, { 500, 61 } }, { { 60, 0 }, { 61, 500 } } },
        { "501 ms apart", 1000, { { 0, 60 }, { 500, 61 }, { 1, 62 } }, { { 61, 0 }, { 62, 1 } } },
        { "every 100 ms", 0, { { 0, 0 }, { 100, 1 }, { 100, 2 }, { 100, 3 }, { 100, 4 }, { 100, 5 } },
          { { 0, 0 }, { 1, 100 }, { 2, 200 }, { 3, 300 }, { 4, 400 }, { 5, 500 } } },
        { "across the counter's wrap", aroundTheWrap, { { 0, 60 }, { 300, 61 } }, { { 60, 0 }, { 61, 300 } } },
        { "too old across the wrap", aroundTheWrap, { { 0, 60 }, { 300, 61 }, { 300, 62 } }, { { 61, 0 }, { 62, 300 } } },
        { "after months", 1000, { { 0, 60 }, { 0x7FFFFFFFu, 61 }, { 0x80000000u, 62 }, { 300, 63 } }, { { 62, 0 }, { 63, 300 } } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        buildControllerAt (c.start);

        for (const auto& step : c.plays)
        {
            rig.clock.advance (step.after);
            play (step.note);
        }

        EXPECT_EQ (taken(), c.taken);
        EXPECT_TRUE (taken().empty()) << "a block takes each note once";
    }
}

// The instrument plays faster than the blocks take: of a burst that does not
// fit, the oldest notes go, counted, and the rest reach the next block.
TEST_F (HostBoundBufferTest, ABurstLargerThanTheRingLosesItsOldestCounted)
{
    buildControllerAt (1000);
    constexpr int overflow = 5, burst = StampedMidiRing::capacity + overflow;

    for (int i = 0; i < burst; ++i)
        play (i % 128);

    const auto entries = taken();
    ASSERT_EQ (entries.size(), (size_t) StampedMidiRing::capacity);
    EXPECT_EQ (entries.front().note, overflow);
    EXPECT_EQ (entries.back().note, (burst - 1) % 128);
    EXPECT_EQ (controller->hostBound.lost(), (std::uint64_t) overflow);
}

// Neither side goes to the heap: the audio thread's take must not, and the
// instrument's thread is left with no reason to.
TEST_F (HostBoundBufferTest, AddingAndTakingAllocateNothing)
{
    if (! ThreadActivityCount::countsAllocations())
        GTEST_SKIP() << "this build's allocator is not counted";

    buildControllerAt (1000);
    StampedRun lastTaken;
    long allocations = 0;
    {
        const ThreadActivityCount counted;

        // Ten moves a second for four seconds, taken every second.
        for (int value = 0; value < 40; ++value)
        {
            controller->injectModWheelToHost (1, value);
            rig.clock.advance (100);

            if (value % 10 == 9)
                controller->hostBound.takeStamped();
        }

        controller->injectModWheelToHost (1, 99);
        lastTaken = controller->hostBound.takeStamped();
        allocations = counted.allocations();
    }

    EXPECT_EQ (allocations, 0);
    ASSERT_EQ (lastTaken.count, 1) << "the move after the others was taken alone";
    EXPECT_EQ (lastTaken.first->bytes[2], 99);
}
