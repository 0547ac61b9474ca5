// One audio block of 512 samples with the clock on and the output open, with 0
// and with 64 host events, the thru off and on, beside a bare copy of the same
// MIDI buffer; and its share of the block's real time at 48 kHz. Then the same
// blocks played at a host's pace, beside the bare copy at that pace, alone and
// with the waking of a sleeping thread.
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"
#include "support/PlayingHead.h"
#include "support/ProcessorRig.h"

namespace
{
    constexpr int blockSize = 512;
    constexpr double sampleRate = 48000.0;
    constexpr double blockSeconds = blockSize / sampleRate;

    juce::MidiBuffer hostEvents (int count)
    {
        juce::MidiBuffer midi;
        for (int i = 0; i < count; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1 + i % 16, 36 + i % 48, (juce::uint8) 90), i * 8);
        return midi;
    }

    // A plug-in instance playing blocks under a running transport.
    struct PlayingProcessor
    {
        PlayingProcessor (int eventsPerBlock, bool thru) : events (hostEvents (eventsPerBlock))
        {
            rig.controller().sendClock = true;
            rig.controller().hostToMidiOut = thru;
            processor.setPlayHead (&head);
            processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
            processor.prepareToPlay (sampleRate, blockSize);
            midi.ensureSize (4096);
        }

        ~PlayingProcessor() { processor.setPlayHead (nullptr); }

        void playBlock()
        {
            playBlockAlone();
            drainWhatTheMessageThreadTakes();
        }

        // The audio thread's part of a block.
        void playBlockAlone()
        {
            midi = events;
            processor.processBlock (audio, midi);
            head.samples += blockSize;
        }

        // What the editor and the instrument take from a block on threads of their own.
        void drainWhatTheMessageThreadTakes()
        {
            rig.controller().guiEvents.takeAll();
            if (head.samples % (blockSize * 1024) == 0)
                rig.instrument.clearReceived();
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        PlayingHead head;
        const juce::MidiBuffer events;
        juce::AudioBuffer<float> audio { 2, blockSize };
        juce::MidiBuffer midi;
    };

    void BM_ProcessBlock (benchmark::State& state)
    {
        PlayingProcessor playing ((int) state.range (0), state.range (1) != 0);

        for (auto _ : state)
            playing.playBlock();
    }

    // Runs the body once a block period, as a host plays blocks. Unless the
    // whole process is timed, the wait between bodies is left out of the time
    // (the benchmark's own pausing and resuming is not).
    template <typename Body, typename BetweenBodies = void (*)()>
    void atHostPace (benchmark::State& state, bool wholeProcess, Body&& body, BetweenBodies&& betweenBodies = [] {})
    {
        const auto period = std::chrono::duration_cast<std::chrono::steady_clock::duration> (std::chrono::duration<double> (blockSeconds));
        auto nextBlock = std::chrono::steady_clock::now();

        for (auto _ : state)
        {
            body();
            nextBlock += period;

            if (! wholeProcess)
                state.PauseTiming();

            betweenBodies();
            std::this_thread::sleep_until (nextBlock);

            if (! wholeProcess)
                state.ResumeTiming();
        }
    }

    // The blocks above follow each other at once, so the MIDI sender is often
    // still awake when the next block sends. Here a block comes every 10.67 ms,
    // as a host plays them, 64 events with the thru on: with argument 0 the
    // audio thread's time in the block alone (waking the sleeping sender
    // included), with 1 the CPU time of every thread of the process.
    void BM_ProcessBlockAtHostPace (benchmark::State& state)
    {
        PlayingProcessor playing (64, true);
        atHostPace (state, state.range (0) != 0, [&] { playing.playBlockAlone(); },
                    [&] { playing.drainWhatTheMessageThreadTakes(); });
    }

    // What a paced block costs the audio thread before the plug-in does
    // anything: the bare copy of the same MIDI buffer, on caches that went cold
    // during the wait, and the benchmark's own pausing and resuming.
    void BM_CopyMidiBufferAtHostPace (benchmark::State& state)
    {
        const auto events = hostEvents (64);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        atHostPace (state, false, [&]
        {
            midi = events;
            benchmark::DoNotOptimize (midi.data.getRawDataPointer());
        });
    }

    // The same, with a sleeping thread woken the way a block wakes the MIDI
    // sender: a flag set under a lock, then one notification after the lock is let go.
    void BM_CopyAndWakeASleeperAtHostPace (benchmark::State& state)
    {
        const auto events = hostEvents (64);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        std::mutex lock;
        std::condition_variable wake;
        bool woken = false, stop = false;

        std::thread sleeper ([&]
        {
            std::unique_lock<std::mutex> held (lock);

            while (! stop)
            {
                wake.wait (held, [&] { return woken || stop; });
                woken = false;
            }
        });

        atHostPace (state, false, [&]
        {
            midi = events;
            benchmark::DoNotOptimize (midi.data.getRawDataPointer());
            {
                const std::lock_guard<std::mutex> held (lock);
                woken = true;
            }
            wake.notify_one();
        });

        {
            const std::lock_guard<std::mutex> held (lock);
            stop = true;
        }
        wake.notify_one();
        sleeper.join();
    }

    void BM_CopyMidiBuffer (benchmark::State& state)
    {
        const auto events = hostEvents ((int) state.range (0));
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        for (auto _ : state)
        {
            midi = events;
            benchmark::DoNotOptimize (midi.data.getRawDataPointer());
        }
    }
}

BENCHMARK (BM_ProcessBlock)->Args ({ 0, 0 })->Args ({ 64, 0 })->Args ({ 64, 1 });
BENCHMARK (BM_ProcessBlockAtHostPace)->Arg (0)->Iterations (300);
BENCHMARK (BM_ProcessBlockAtHostPace)->Arg (1)->MeasureProcessCPUTime()->Iterations (300);
BENCHMARK (BM_CopyMidiBufferAtHostPace)->Iterations (300);
BENCHMARK (BM_CopyAndWakeASleeperAtHostPace)->Iterations (300);
BENCHMARK (BM_CopyMidiBuffer)->Arg (0)->Arg (64);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_ProcessBlock/0/0", "BM_CopyMidiBuffer/0" },
                                        { "BM_ProcessBlock/64/0", "BM_CopyMidiBuffer/64" },
                                        { "BM_ProcessBlock/64/1", "BM_CopyMidiBuffer/64" },
                                        { "BM_ProcessBlockAtHostPace/0/iterations:300", "BM_CopyMidiBufferAtHostPace/iterations:300" },
                                        { "BM_ProcessBlockAtHostPace/0/iterations:300", "BM_CopyAndWakeASleeperAtHostPace/iterations:300" } },
                          { { "BM_ProcessBlock/64/0", blockSeconds, 0.05 },
                            { "BM_ProcessBlock/64/1", blockSeconds, 0.05 } });
}
