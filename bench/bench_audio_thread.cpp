// What a host's audio thread does in the plug-in, per 100 blocks of 1024
// samples with the instrument's output open: the host sets 40 automated rows
// a block (8 of them a channel's Program No.), plays its notes through, and
// the block tells the host the rows that waited. Beside it the same blocks
// without automation. Counted on the audio thread alone: the locks it takes
// (of the plug-in's own, the framework's when a value is told to the host,
// and the block's MIDI work), its heap allocations and its system writes.
// The times are the pair's ratio; the counts are the figures that matter.
#include <atomic>
#include <thread>
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"
#include "parameters/ParamTypes.h"
#include "support/MessagePump.h"
#include "support/PlayingHead.h"
#include "support/ProcessorRig.h"
#include "support/ThreadActivityCount.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int blockSize = 1024, blocksCounted = 100, warmUpBlocks = 20;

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

    // A host's wrapper listens to every row; what it does with a value is not
    // the plug-in's work.
    struct SilentHost : juce::AudioProcessorListener
    {
        void audioProcessorParameterChanged (juce::AudioProcessor*, int, float) override {}
        void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
    };

    struct Counts
    {
        long locks = 0, frameworkListenerLocks = 0, midiWorkLocks = 0, allocations = 0, writes = 0;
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
            processor.addListener (&host);
            processor.setPlayHead (&head);
            processor.setRateAndBufferSizeDetails (48000.0, blockSize);
            processor.prepareToPlay (48000.0, blockSize);
            midi.ensureSize (16384);

            // The framework's lock when a value is told to its listeners, found
            // as a thread of the host would take it.
            std::thread ([this]
            {
                const ThreadActivityCount counted;
                processor.reports.rowChanged (0);
                frameworkListenerLock = counted.mutexesLocked();
            }).join();
        }

        ~AudioThreadRig()
        {
            processor.setPlayHead (nullptr);
            processor.removeListener (&host);
        }

        bool outputOpen() { return rig.controller().ports->outputOpen; }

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
                    const ThreadActivityCount counted;
                    playBlock (automated);
                    counts.locks += counted.locks();
                    counts.frameworkListenerLocks += counted.locksOf (frameworkListenerLock);
                    counts.midiWorkLocks += counted.locksOf (midiWorkLock);
                    counts.allocations += counted.allocations();
                    counts.writes += counted.writes();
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
            processor.processBlock (audio, midi);
            head.samples += blockSize;
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        SilentHost host;
        PlayingHead head;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer midi;
        const std::vector<int> rows = automatedRows();
        std::vector<const void*> frameworkListenerLock;
        const std::vector<const void*> midiWorkLock { &rig.controller().hostBoundLock };
        int pass = 0;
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
            total.frameworkListenerLocks += counts.frameworkListenerLocks;
            total.midiWorkLocks += counts.midiWorkLocks;
            total.allocations += counts.allocations;
            total.writes += counts.writes;
        }

        const auto perRun = [&] (long count) { return benchmark::Counter ((double) count, benchmark::Counter::kAvgIterations); };

        if (ThreadActivityCount::countsLocksAndWrites())
        {
            state.counters["locks_own"] = perRun (total.locks - total.frameworkListenerLocks - total.midiWorkLocks);
            state.counters["locks_framework_listener"] = perRun (total.frameworkListenerLocks);
            state.counters["locks_midi_work"] = perRun (total.midiWorkLocks);
            state.counters["writes"] = perRun (total.writes);
        }

        if (ThreadActivityCount::countsAllocations())
            state.counters["allocations"] = perRun (total.allocations);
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
