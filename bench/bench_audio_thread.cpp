// What a host's audio thread does in the plug-in, per 100 blocks of 1024
// samples with the instrument's output open, while the instrument plays into
// the plug-in (24 messages a block, a block every 21 ms: 1100 a second, about
// as many as a MIDI cable carries; handed over on the instrument's input
// thread and passed on to the host): the host sets 40 automated rows a block
// (8 of them a channel's Program No.), plays its notes through, and the block
// tells the host the rows that waited. Beside it the same blocks without
// automation. Each block runs under the framework's process lock, as the VST3
// wrapper calls it. Counted on the audio thread alone: the locks it takes (of
// the plug-in's own, and apart the framework's: its wrapper's process lock and
// its listener lock when a value is told to the host), its heap allocations
// and its system writes; and the instrument's messages the blocks handed the
// host, and those a full ring lost.
// The times are the pair's ratio; the counts are the figures that matter.
#include <atomic>
#include <thread>
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"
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
    constexpr int blockSize = 1024, blocksCounted = 100, warmUpBlocks = 20;
    constexpr int blockMilliseconds = 21, instrumentMessagesPerBlock = 24, instrumentChannel = 16;

    // 8 Program No. rows, and of 8 channels the pan, the level and the AUX 1
    // level, and a MIDI controller.
    std::vector<int> automatedRows()
    {
        std::vector<int> rows;

        for (int channel = 0; channel < 8; ++channel)
        {
            rows.push_back (ParamRowNumber::strip (channel, ParamRowNumber::programNumber));
            rows.push_back (ParamRowNumber::strip (channel, ParamRowNumber::pan));
            rows.push_back (ParamRowNumber::strip (channel, ParamRowNumber::level));
            rows.push_back (ParamRowNumber::strip (channel, 4));   // AUX 1 level
            rows.push_back (ParamRowNumber::controller (channel, 74));
        }

        return rows;
    }

    struct Counts
    {
        long locks = 0, frameworkProcessLocks = 0, frameworkListenerLocks = 0, allocations = 0, writes = 0;
        long instrumentEventsToHost = 0;
    };

    class AudioThreadRig
    {
    public:
        AudioThreadRig()
        {
            auto& controller = rig.controller();
            controller.sendClock = true;
            controller.hostToMidiOut = true;
            controller.programChangeAutomation = true;
            controller.midiInToHost = true;
            processor.setPlayHead (&head);
            processor.setRateAndBufferSizeDetails (48000.0, blockSize);
            processor.prepareToPlay (48000.0, blockSize);
            midi.ensureSize (16384);
        }

        ~AudioThreadRig()
        {
            processor.setPlayHead (nullptr);
        }

        bool outputOpen() { return rig.controller().ports->outputOpen; }
        double instrumentEventsLost() { return (double) rig.controller().hostBound.lost(); }

        // Plays the blocks on a thread of their own, as a host's audio thread,
        // while this thread serves the messages; counts the last 100.
        Counts playBlocks (bool automated)
        {
            Counts counts;
            std::atomic<bool> done { false };

            std::thread audio ([&]
            {
                for (int block = 0; block < warmUpBlocks; ++block)
                    playBlock (automated);

                // A count for each block: the counter keeps the mutexes of a
                // few hundred locks only.
                for (int block = 0; block < blocksCounted; ++block)
                {
                    playInstrument();
                    const ThreadActivityCount counted;
                    playBlock (automated);
                    counts.locks += counted.locks();
                    counts.frameworkProcessLocks += counted.locksOf (frameworkProcessLock);
                    counts.frameworkListenerLocks += counted.locksOf (host.listenerLock);
                    counts.allocations += counted.allocations();
                    counts.writes += counted.writes();
                    counts.instrumentEventsToHost += eventsOnChannel (midi, instrumentChannel);
                }

                done.store (true);
            });

            pumpMessagesUntil ([&] { return done.load(); }, 60000);
            audio.join();
            rig.instrument.clearReceived();
            return counts;
        }

    private:
        void playBlock (bool automated)
        {
            if (automated)
            {
                const float value = (++pass % 2 == 0) ? 0.25f : 0.75f;

                for (auto row : rows)
                    processor.setParameter (row, value);
            }

            midi.clear();
            midi.addEvent (juce::MidiMessage::noteOn (1, 60, (juce::uint8) 100), 0);
            midi.addEvent (juce::MidiMessage::noteOff (1, 60), blockSize / 2);
            {
                const juce::ScopedLock wrapperLock (processor.getCallbackLock());
                processor.processBlock (audio, midi);
            }
            head.samples += blockSize;
        }

        // The instrument plays a block's worth on its channel, which the host
        // does not play, once what it played for the block before has come
        // in, as it would in real time; its input thread hands the messages
        // over while the block runs.
        void playInstrument()
        {
            rig.instrument.waitUntilSent (5000);
            rig.clock.advance (blockMilliseconds);

            for (int i = 0; i < instrumentMessagesPerBlock / 3; ++i)
            {
                const int note = 40 + (played++ % 40);
                rig.instrument.send (juce::MidiMessage::noteOn (instrumentChannel, note, (juce::uint8) 90));
                rig.instrument.send (juce::MidiMessage::noteOff (instrumentChannel, note));
                rig.instrument.send (juce::MidiMessage::controllerEvent (instrumentChannel, 1, note));
            }
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        SilentHost host { processor };
        PlayingHead head;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer midi;
        const std::vector<int> rows = automatedRows();
        const std::vector<const void*> frameworkProcessLock { &processor.getCallbackLock() };
        int pass = 0, played = 0;
    };

    void playHundredBlocks (benchmark::State& state, bool automated)
    {
        AudioThreadRig rig;

        if (! rig.outputOpen())
        {
            state.SkipWithError ("the simulated instrument's output is not open");
            return;
        }

        Counts total;

        for (auto _ : state)
        {
            const auto counts = rig.playBlocks (automated);
            total.locks += counts.locks;
            total.frameworkProcessLocks += counts.frameworkProcessLocks;
            total.frameworkListenerLocks += counts.frameworkListenerLocks;
            total.allocations += counts.allocations;
            total.writes += counts.writes;
            total.instrumentEventsToHost += counts.instrumentEventsToHost;
        }

        const auto perRun = [&] (long count) { return benchmark::Counter ((double) count, benchmark::Counter::kAvgIterations); };

        if (ThreadActivityCount::countsLocksAndWrites())
        {
            state.counters["locks_own"] = perRun (total.locks - total.frameworkProcessLocks - total.frameworkListenerLocks);
            state.counters["locks_framework_process"] = perRun (total.frameworkProcessLocks);
            state.counters["locks_framework_listener"] = perRun (total.frameworkListenerLocks);
            state.counters["writes"] = perRun (total.writes);
        }

        if (ThreadActivityCount::countsAllocations())
            state.counters["allocations"] = perRun (total.allocations);

        state.counters["instrument_events_to_host"] = perRun (total.instrumentEventsToHost);
        state.counters["instrument_events_lost"] = (double) rig.instrumentEventsLost();
    }

    void BM_HundredAutomatedBlocks (benchmark::State& state) { playHundredBlocks (state, true); }
    void BM_HundredPlainBlocks (benchmark::State& state)     { playHundredBlocks (state, false); }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

BENCHMARK (BM_HundredAutomatedBlocks)->Unit (benchmark::kMillisecond)->UseRealTime();
BENCHMARK (BM_HundredPlainBlocks)->Unit (benchmark::kMillisecond)->UseRealTime();

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_HundredAutomatedBlocks", "BM_HundredPlainBlocks" } });
}
