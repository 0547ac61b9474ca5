// One audio block of 512 samples with the clock on, with 0 and with 64 host
// events, beside a bare copy of the same MIDI buffer.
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
        rig.controller().hostToMidiOut = false;   // the simulated instrument would keep every event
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

BENCHMARK (BM_ProcessBlock)->Arg (0)->Arg (64);
BENCHMARK (BM_CopyMidiBuffer)->Arg (0)->Arg (64);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_ProcessBlock/0", "BM_CopyMidiBuffer/0" },
                                        { "BM_ProcessBlock/64", "BM_CopyMidiBuffer/64" } });
}
