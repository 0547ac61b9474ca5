// What the host's audio thread runs allocates nothing once warmed up: audio
// blocks with the clock, the thru and the instrument's host-bound MIDI, and
// host automation of every kind of row. Automation posts no message either,
// and takes no lock but the editor queue's, held for the copy of a word.
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <gtest/gtest.h>

#include "parameters/ParamTypes.h"
#include "support/MessagePump.h"
#include "support/PlayingHead.h"
#include "support/ProcessorRig.h"
#include "support/ThreadActivityCount.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int blockSize = 512;
    constexpr int waitMs = 10000;
    constexpr int automatedChannel = 2;

    // The first row of every kind, and every strip row of one channel: pan,
    // levels and switches send differently.
    std::vector<int> rowsOfEveryKind (const MidiCntrState& controller)
    {
        std::map<int, int> firstRowOfKind;

        for (int row = 0; row < controller.paramValue.size(); ++row)
            firstRowOfKind.emplace (controller.paramKind[row], row);

        std::vector<int> rows;
        for (auto& [kind, row] : firstRowOfKind)
            rows.push_back (row);
        for (int control = 0; control < ParamRowNumber::stripRowsPerChannel; ++control)
            rows.push_back (ParamRowNumber::strip (automatedChannel, control));

        return rows;
    }

    // The program a channel's bank and number rows make.
    int programSetOn (const MidiCntrState& controller, int channel)
    {
        return 128 * controller.paramValue[ParamRowNumber::strip (channel, ParamRowNumber::programBank)]
             + controller.paramValue[ParamRowNumber::strip (channel, ParamRowNumber::programNumber)];
    }

    // A host automates the rows on its audio thread, a value for all of them
    // a pass, while its message thread runs on: what one pass posted is
    // delivered before the next, which would then post again. `measure` sees
    // what each pass did on the audio thread, after two passes to warm up.
    template <typename Measure>
    void automateOnAnAudioThread (VelmarAudioProcessor& processor, const std::vector<int>& rows, Measure measure)
    {
        constexpr int warmUpPasses = 2, passes = 6;
        std::atomic<int> passesDone { 0 }, passesAllowed { 1 };

        std::thread audio ([&]
        {
            for (int pass = 0; pass < passes; ++pass)
            {
                while (passesAllowed.load() <= pass)
                    std::this_thread::yield();

                {
                    const ThreadActivityCount counted;

                    for (auto row : rows)
                        processor.setParameter (row, pass % 2 == 0 ? 0.25f : 0.75f);

                    if (pass >= warmUpPasses)
                        measure (counted);
                }

                passesDone.store (pass + 1);
            }
        });

        for (int pass = 0; pass < passes; ++pass)
        {
            while (passesDone.load() <= pass)
                std::this_thread::yield();

            EXPECT_TRUE (pumpMessagesPostedSoFar (waitMs));
            passesAllowed.store (pass + 2);
        }

        audio.join();
    }

    class AudioThreadAllocationTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! ThreadActivityCount::countsAllocations())
                GTEST_SKIP() << "this build's allocator is not counted";

            controller.sendClock = true;
            controller.hostToMidiOut = true;
            controller.programChangeAutomation = true;
            processor.setPlayHead (&head);
            processor.setRateAndBufferSizeDetails (48000.0, blockSize);
            processor.prepareToPlay (48000.0, blockSize);
            ASSERT_TRUE (controller.ports->outputOpen);

            // 64 events a block: notes, the modulation wheel and pitch bend, as a host plays them.
            for (int i = 0; i < 64; ++i)
            {
                const int channel = 1 + i % 16, position = i * blockSize / 64;

                if (i % 4 == 0)      hostEvents.addEvent (juce::MidiMessage::noteOn (channel, 36 + i, (juce::uint8) 100), position);
                else if (i % 4 == 1) hostEvents.addEvent (juce::MidiMessage::noteOff (channel, 36 + i), position);
                else if (i % 4 == 2) hostEvents.addEvent (juce::MidiMessage::controllerEvent (channel, 1, i), position);
                else                 hostEvents.addEvent (juce::MidiMessage::pitchWheel (channel, 64 * i), position);
            }

            // A host hands over a buffer it keeps, with room for what comes back.
            midi.ensureSize (16384);
        }

        void TearDown() override { processor.setPlayHead (nullptr); }

        // One block as a host's audio thread runs it, with the instrument's
        // wheel moves waiting for the host; returns its allocations.
        long playBlock()
        {
            for (int i = 0; i < 8; ++i)
                controller.injectModWheelToHost (1, i);

            midi.clear();
            midi.addEvents (hostEvents, 0, -1, 0);

            long allocations = 0;
            {
                const ThreadActivityCount counted;
                processor.processBlock (audio, midi);
                allocations = counted.allocations();
            }

            head.samples += blockSize;
            return allocations;
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
        PlayingHead head;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer hostEvents, midi;
    };
}

TEST_F (AudioThreadAllocationTest, AudioBlocksWithClockThruAndHostBoundMidi)
{
    for (int block = 0; block < 8; ++block)
        playBlock();

    long allocations = 0;

    for (int block = 0; block < 200; ++block)
        allocations += playBlock();

    EXPECT_EQ (allocations, 0);

    // The blocks did reach the instrument: clock ticks and the host's notes.
    const auto received = rig.receivedBytes();
    EXPECT_NE (std::find (received.begin(), received.end(), std::vector<int> { 0xF8 }), received.end());
    EXPECT_NE (std::find (received.begin(), received.end(), std::vector<int> { 0x90, 36, 100 }), received.end());
}

TEST_F (AudioThreadAllocationTest, AutomationOfEveryKindOfRowPostsNothing)
{
    const auto rows = rowsOfEveryKind (controller);
    long allocations = 0, writes = 0;

    automateOnAnAudioThread (processor, rows, [&] (const ThreadActivityCount& counted)
    {
        allocations += counted.allocations();
        writes += counted.writes();
    });

    EXPECT_EQ (allocations, 0);

    if (ThreadActivityCount::countsLocksAndWrites())
        EXPECT_EQ (writes, 0) << "a message posted writes to the message queue's socket";

    EXPECT_FALSE (rig.receivedBytes().empty());

    // What the host set on its audio thread was shown from the message thread.
    const int channel = automatedChannel;
    EXPECT_TRUE (pumpMessagesUntil ([&] { return controller.channelProgram[channel] == programSetOn (controller, channel); }, waitMs));
}

// With no output open no sender waits to be woken: what is left of the
// automation's work on the audio thread is storing, echoing to the editor and
// marking, and of these only the echo takes locks, each held for a copy (the
// editor's queue, and the framework's note of which thread is its message thread).
TEST (AudioThreadLocksTest, AutomationOfEveryKindOfRowTakesNoLockButEchoesToTheEditor)
{
    if (! ThreadActivityCount::countsLocksAndWrites())
        GTEST_SKIP() << "this program is not linked to count locks";

    ScopedTempHome home;
    VelmarAudioProcessor processor;
    auto& controller = processor.controller;
    controller.programChangeAutomation = true;
    processor.prepareToPlay (48000.0, blockSize);
    ASSERT_FALSE (controller.ports->outputOpen);

    std::vector<const void*> echoLocks;
    std::thread ([&]
    {
        const ThreadActivityCount counted;
        controller.postParameterChanged (ParamRowNumber::strip (0, ParamRowNumber::pan), 0);
        echoLocks = counted.mutexesLocked();
    }).join();

    const std::vector<const void*> editorQueue { &controller.editorQueueLock };
    ASSERT_NE (std::find (echoLocks.begin(), echoLocks.end(), editorQueue.front()), echoLocks.end())
        << "the locks of the product are counted";

    long locks = 0, locksOfEchoes = 0, locksOfTheEditorQueue = 0, writes = 0;

    automateOnAnAudioThread (processor, rowsOfEveryKind (controller), [&] (const ThreadActivityCount& counted)
    {
        locks += counted.locks();
        locksOfEchoes += counted.locksOf (echoLocks);
        locksOfTheEditorQueue += counted.locksOf (editorQueue);
        writes += counted.writes();
    });

    EXPECT_GT (locksOfTheEditorQueue, 0);
    EXPECT_EQ (locks, locksOfEchoes);
    EXPECT_EQ (writes, 0);
}

// A host may report a row's change, or change its program, on a thread that
// has played no block yet (its audio thread at the first block, a thread of
// its own): telling whether the host gave that thread allocates nothing.
TEST_F (AudioThreadAllocationTest, AReportOnAThreadNeverSeenBeforeAllocatesNothing)
{
    long allocations = -1;

    std::thread ([&]
    {
        const ThreadActivityCount counted;
        processor.reports.rowChanged (ParamRowNumber::controller (0, 74));
        allocations = counted.allocations();
    }).join();

    EXPECT_EQ (allocations, 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
