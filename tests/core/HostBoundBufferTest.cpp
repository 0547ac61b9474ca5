#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"
#include "support/ThreadActivityCount.h"

namespace
{
    // Notes from the instrument copied for the host, with no audio block taking them.
    class HostBoundBufferTest : public ::testing::Test
    {
    protected:
        void play (int note)
        {
            controller->handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (1, note, (juce::uint8) 100));
        }

        struct Entry
        {
            int note, stamp;
            bool operator== (const Entry& other) const { return note == other.note && stamp == other.stamp; }

            friend std::ostream& operator<< (std::ostream& out, const Entry& entry)
            {
                return out << entry.note << " at " << entry.stamp;
            }
        };

        std::vector<Entry> held()
        {
            std::vector<Entry> entries;
            const juce::ScopedLock lock (controller->hostBoundLock);

            for (const auto metadata : controller->hostMidiOut)
                entries.push_back ({ metadata.data[1], metadata.samplePosition });

            return entries;
        }

        std::vector<int> heldNotes()
        {
            std::vector<int> notes;

            for (auto& entry : held())
                notes.push_back (entry.note);

            return notes;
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
}

TEST_F (HostBoundBufferTest, ACopyIsDroppedByTheFirstAppendMoreThan500MillisecondsLater)
{
    buildControllerAt (1000);
    play (60);
    rig.clock.advance (500);
    play (61);
    EXPECT_EQ (heldNotes(), (std::vector<int> { 60, 61 }));

    rig.clock.advance (1);
    play (62);
    EXPECT_EQ (heldNotes(), (std::vector<int> { 61, 62 }));
}

TEST_F (HostBoundBufferTest, NothingIsLostInTheFirst500Milliseconds)
{
    buildControllerAt (0);

    for (int note = 0; note < 6; ++note)
    {
        play (note);
        rig.clock.advance (100);
    }

    EXPECT_EQ (held(), (std::vector<Entry> { { 0, 0 }, { 1, 100 }, { 2, 200 }, { 3, 300 }, { 4, 400 }, { 5, 500 } }));
}

TEST_F (HostBoundBufferTest, TheWrapOfTheMillisecondCounterLosesNothingYoung)
{
    buildControllerAt (0xFFFFFFFFu - 150);
    play (60);
    rig.clock.advance (300);   // past the wrap
    play (61);
    EXPECT_EQ (held(), (std::vector<Entry> { { 60, 0 }, { 61, 300 } }));

    rig.clock.advance (300);
    play (62);
    EXPECT_EQ (held(), (std::vector<Entry> { { 61, 300 }, { 62, 600 } }));
}

TEST_F (HostBoundBufferTest, StampsStayInRangeHoweverLongThePluginRuns)
{
    buildControllerAt (1000);

    // Notes on both sides of the moment the stamps are moved back.
    rig.clock.advance (MidiCntrState::hostStampLimitMs - 100);
    play (60);
    rig.clock.advance (200);
    play (61);

    auto entries = held();
    ASSERT_EQ (entries.size(), 2u);
    EXPECT_GE (entries[0].stamp, 0);
    EXPECT_EQ (entries[1].stamp - entries[0].stamp, 200);

    // Whole months later, a plain sample position still holds every stamp.
    for (juce::uint32 stretch : { 0x7FFFFF00u, 0x80000000u, 0x7FFFFFFFu })
    {
        rig.clock.advance (stretch);
        play (62);
        rig.clock.advance (300);
        play (63);
        rig.clock.advance (300);
        play (64);

        entries = held();
        ASSERT_EQ (entries.size(), 2u);
        EXPECT_EQ (entries[0].note, 63);
        EXPECT_GE (entries[0].stamp, 0);
        EXPECT_EQ (entries[1].stamp - entries[0].stamp, 300);
    }
}

// The audio thread waits on the same lock for its swap, so what is done under
// it must not go to the heap.
TEST_F (HostBoundBufferTest, DroppingOldCopiesAndMovingTheStampsAllocateNothing)
{
    if (! ThreadActivityCount::countsAllocations())
        GTEST_SKIP() << "this build's allocator is not counted";

    buildControllerAt (1000);
    long allocations = 0;
    {
        const ThreadActivityCount counted;

        // Ten moves a second for four seconds: from the sixth on, each drops the oldest.
        for (int value = 0; value < 40; ++value)
        {
            controller->injectModWheelToHost (1, value);
            rig.clock.advance (100);
        }

        rig.clock.advance (MidiCntrState::hostStampLimitMs);
        controller->injectModWheelToHost (1, 99);
        allocations = counted.allocations();
    }

    EXPECT_EQ (allocations, 0);
    EXPECT_EQ (held(), (std::vector<Entry> { { 1, 500 } })) << "only the move after the long pause is young enough";
}
