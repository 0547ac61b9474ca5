// What the host's audio thread runs allocates nothing once warmed up: audio
// blocks with the clock, the thru and the instrument's host-bound MIDI, and
// host automation of every kind of row. Automation posts no message either.
#include <algorithm>
#include <atomic>
#include <map>
#include <thread>
#include <gtest/gtest.h>

#include "parameters/ParamTypes.h"
#include "support/EventsOnChannel.h"
#include "support/MessagePump.h"
#include "support/PlayingHead.h"
#include "support/ProcessorRig.h"
#include "support/SilentHost.h"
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

// On the host's audio thread the plug-in takes no lock of its own, whether
// the instrument's output is open (a sender to wake) or not: automation of
// every kind of row stores, sends, echoes to the editor and marks without one,
// and a block takes what the instrument played for the host without one, while
// the instrument's input thread goes on adding bursts. The framework's own
// lock when a value is told to the host's listeners is counted apart.
namespace
{
    struct AudioThreadLocks
    {
        long own = 0, frameworkListener = 0, instrumentEventsToHost = 0;
    };

    constexpr int instrumentChannel = 16, burstSize = 64;

    // The instrument's input thread: a burst of notes for the host each time
    // it is let go.
    class InstrumentBursts
    {
    public:
        explicit InstrumentBursts (MidiCntrState& controller)
            : input ([this, &controller]
              {
                  for (int burst = 0; ! stopping.load(); std::this_thread::yield())
                  {
                      if (allowed.load() == burst)
                          continue;

                      for (int i = 0; i < burstSize; ++i)
                          controller.handleIncomingMidiMessage (nullptr, juce::MidiMessage::noteOn (instrumentChannel, i, (juce::uint8) 100));

                      played.store (++burst);
                  }
              })
        {
        }

        ~InstrumentBursts()
        {
            stopping.store (true);
            input.join();
        }

        // Once the burst let go last is played (and waits for the host), the next goes.
        void waitForABurstAndLetTheNextGo()
        {
            while (played.load() < allowed.load())
                std::this_thread::yield();

            ++allowed;
        }

    private:
        std::atomic<bool> stopping { false };
        std::atomic<int> allowed { 1 }, played { 0 };
        std::thread input;
    };

    AudioThreadLocks locksOnAnAudioThread (VelmarAudioProcessor& processor, int blocks)
    {
        auto& controller = processor.controller;
        processor.prepareToPlay (48000.0, blockSize);
        const SilentHost host (processor);
        AudioThreadLocks locks;

        const auto add = [&] (const ThreadActivityCount& counted)
        {
            const auto framework = counted.locksOf (host.listenerLock);
            locks.own += counted.locks() - framework;
            locks.frameworkListener += framework;
        };

        automateOnAnAudioThread (processor, rowsOfEveryKind (controller), add);

        controller.midiInToHost = true;
        InstrumentBursts instrument (controller);

        std::thread ([&]
        {
            juce::AudioBuffer<float> audio (2, blockSize);
            juce::MidiBuffer midi;
            midi.ensureSize (4096);

            for (int block = 0; block < blocks; ++block)
            {
                processor.setParameter (ParamRowNumber::strip (automatedChannel, ParamRowNumber::pan), block % 2 == 0 ? 0.25f : 0.75f);
                controller.paramValue.set (ParamRowNumber::strip (automatedChannel, 4), block % 100);
                processor.reports.reportChangedRowsWithNextBlock();
                midi.clear();
                midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
                instrument.waitForABurstAndLetTheNextGo();

                const ThreadActivityCount counted;
                processor.processBlock (audio, midi);
                add (counted);
                locks.instrumentEventsToHost += eventsOnChannel (midi, instrumentChannel);
            }
        }).join();

        return locks;
    }
}

TEST (AudioThreadLocksTest, TheAudioThreadTakesNoLockOfThePluginsOwnWithTheOutputOpenOrNot)
{
    if (! ThreadActivityCount::countsLocksAndWrites())
        GTEST_SKIP() << "this program is not linked to count locks";

    constexpr int blocks = 20;

    for (const bool outputOpen : { true, false })
    {
        SCOPED_TRACE (outputOpen ? "output open" : "output closed");
        std::unique_ptr<ProcessorRig> rig;
        std::unique_ptr<ScopedTempHome> home;
        std::unique_ptr<VelmarAudioProcessor> alone;

        if (outputOpen)
            rig = std::make_unique<ProcessorRig>();
        else
            home = std::make_unique<ScopedTempHome>(), alone = std::make_unique<VelmarAudioProcessor>();

        auto& processor = outputOpen ? *rig->processor : *alone;
        processor.controller.programChangeAutomation = true;
        processor.controller.sendClock = true;
        processor.controller.hostToMidiOut = true;
        ASSERT_EQ ((bool) processor.controller.ports->outputOpen, outputOpen);

        const auto locks = locksOnAnAudioThread (processor, blocks);

        EXPECT_EQ (locks.own, 0);
        EXPECT_GT (locks.frameworkListener, 0) << "the blocks told the host its rows";
        EXPECT_GE (locks.instrumentEventsToHost, blocks * burstSize) << "every block handed the host a whole burst at least";
    }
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
