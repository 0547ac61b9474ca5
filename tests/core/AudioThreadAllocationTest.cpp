// What the host's audio thread runs allocates nothing once warmed up: audio
// blocks with the clock, the thru and the instrument's host-bound MIDI, and
// host automation of every kind of row.
#include <algorithm>
#include <map>
#include <thread>
#include <gtest/gtest.h>

#include "parameters/ParamTypes.h"
#include "support/CountingAllocator.h"
#include "support/PlayingHead.h"
#include "support/ProcessorRig.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int blockSize = 512;

    class AudioThreadAllocationTest : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! ThreadAllocationCount::isAvailable())
                GTEST_SKIP() << "a sanitizer's allocator is not counted";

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
                const ThreadAllocationCount counted;
                processor.processBlock (audio, midi);
                allocations = counted.count();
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

TEST_F (AudioThreadAllocationTest, AutomationOfEveryKindOfRow)
{
    std::map<int, int> firstRowOfKind;

    for (int row = 0; row < controller.paramValue.size(); ++row)
        firstRowOfKind.emplace (controller.paramKind[row], row);

    // Strip rows of every control of one channel too: pan, levels and switches send differently.
    std::vector<int> rows;
    for (auto& [kind, row] : firstRowOfKind)
        rows.push_back (row);
    for (int control = 0; control < ParamRowNumber::stripRowsPerChannel; ++control)
        rows.push_back (ParamRowNumber::strip (2, control));

    const auto automate = [&] (float value)
    {
        const ThreadAllocationCount counted;

        for (auto row : rows)
            processor.setParameter (row, value);

        return counted.count();
    };

    automate (0.25f);
    automate (0.75f);

    EXPECT_EQ (automate (0.25f) + automate (0.75f), 0);
    EXPECT_FALSE (rig.receivedBytes().empty());
}

// A host may report a row's change, or change its program, on a thread that
// has played no block yet (its audio thread at the first block, a thread of
// its own): telling whether the host gave that thread allocates nothing.
TEST_F (AudioThreadAllocationTest, AReportOnAThreadNeverSeenBeforeAllocatesNothing)
{
    long allocations = -1;

    std::thread ([&]
    {
        const ThreadAllocationCount counted;
        processor.reports.rowChanged (ParamRowNumber::controller (0, 74));
        allocations = counted.count();
    }).join();

    EXPECT_EQ (allocations, 0);
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE
