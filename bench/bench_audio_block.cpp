// One audio block of 512 samples with the clock on and the output open, with 0
// and with 64 host events, the thru off and on, beside a bare copy of the same
// MIDI buffer; and its share of the block's real time at 48 kHz.
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"
#include "support/PlayingHead.h"
#include "support/ProcessorRig.h"

namespace
{
    juce::MidiBuffer hostEvents (int count)
    {
        juce::MidiBuffer midi;
        for (int i = 0; i < count; ++i)
            midi.addEvent (juce::MidiMessage::noteOn (1 + i % 16, 36 + i % 48, (juce::uint8) 90), i * 8);
        return midi;
    }

    void BM_ProcessBlock (benchmark::State& state)
    {
        ProcessorRig rig;
        auto& processor = *rig.processor;
        PlayingHead head;
        rig.controller().sendClock = true;
        rig.controller().hostToMidiOut = state.range (1) != 0;   // the instrument's record is cleared below
        processor.setPlayHead (&head);
        processor.setRateAndBufferSizeDetails (48000.0, 512);
        processor.prepareToPlay (48000.0, 512);

        const auto events = hostEvents ((int) state.range (0));
        juce::AudioBuffer<float> audio (2, 512);
        juce::MidiBuffer midi;
        midi.ensureSize (4096);

        for (auto _ : state)
        {
            midi = events;
            processor.processBlock (audio, midi);
            head.samples += 512;
            rig.controller().guiEvents.takeAll();
            if (head.samples % (512 * 1024) == 0)
                rig.instrument.clearReceived();
        }

        processor.setPlayHead (nullptr);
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
BENCHMARK (BM_CopyMidiBuffer)->Arg (0)->Arg (64);

int main (int argc, char** argv)
{
    constexpr double blockSeconds = 512.0 / 48000.0;

    return runBenchmarks (argc, argv, { { "BM_ProcessBlock/0/0", "BM_CopyMidiBuffer/0" },
                                        { "BM_ProcessBlock/64/0", "BM_CopyMidiBuffer/64" },
                                        { "BM_ProcessBlock/64/1", "BM_CopyMidiBuffer/64" } },
                          { { "BM_ProcessBlock/64/0", blockSeconds, 0.05 },
                            { "BM_ProcessBlock/64/1", blockSeconds, 0.05 } });
}
