// The instrument's MIDI input handler over a mixed stream of notes,
// controllers, program changes and edit dumps, beside a bare copy of the same
// messages into a juce::MidiBuffer, in messages per second.
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "core/MidiCntrState.h"
#include "support/SimulatedInstrument.h"

namespace
{
    juce::MidiMessage programEditDump (int channel, int size)
    {
        juce::MemoryBlock data ((size_t) size);
        juce::Random (channel).fillBitsRandomly (data.getData(), data.getSize());
        return SimulatedInstrument::editDump (0x02, channel, 0x06, 0x00, data);
    }

    // 134 messages: 80 notes, 46 controller moves, 6 program changes, 2 edit dumps of a program.
    // The two variants move the controllers and programs to other values, so
    // that none of them repeats the value it already has.
    std::vector<juce::MidiMessage> mixedStream (int variant)
    {
        std::vector<juce::MidiMessage> stream;

        for (int i = 0; i < 40; ++i)
        {
            const int channel = 1 + i % 4;
            stream.push_back (juce::MidiMessage::noteOn (channel, 40 + i, (juce::uint8) (60 + i)));
            stream.push_back (juce::MidiMessage::controllerEvent (channel, i % 2 == 0 ? 1 : 74, i * 3 + variant));
            stream.push_back (juce::MidiMessage::noteOff (channel, 40 + i));
        }

        for (int i = 0; i < 6; ++i)
        {
            stream.push_back (juce::MidiMessage::controllerEvent (1 + i, 32, variant));
            stream.push_back (juce::MidiMessage::programChange (1 + i, 10 + i));
        }

        stream.push_back (programEditDump (0, 2000));
        stream.push_back (programEditDump (1, 2000));
        return stream;
    }

    // Made on first use, not while static objects are constructed: the
    // framework's debug bookkeeping of its streams may not exist yet then, and
    // what it recorded would be lost (a leak under the sanitizers).
    const std::vector<juce::MidiMessage>& stream (int64_t variant)
    {
        static const std::vector<juce::MidiMessage> streams[] = { mixedStream (0), mixedStream (1) };
        return streams[variant % 2];
    }

    void BM_CopyIntoMidiBuffer (benchmark::State& state)
    {
        juce::MidiBuffer buffer;
        int stamp = 0;
        int64_t count = 0;

        for (auto _ : state)
        {
            for (auto& message : stream (count++))
                buffer.addEvent (message, ++stamp);

            buffer.clear();
            benchmark::ClobberMemory();
        }

        state.SetItemsProcessed (state.iterations() * (int64_t) stream (0).size());
    }

    void BM_InstrumentInputHandler (benchmark::State& state)
    {
        MidiCntrState controller;
        controller.midiInToHost = true;
        int64_t count = 0;

        for (auto _ : state)
        {
            for (auto& message : stream (count++))
                controller.handleIncomingMidiMessage (nullptr, message);

            // What the next audio block and the host's change callback take away.
            state.PauseTiming();
            controller.hostBound.clear();
            {
                const juce::ScopedLock lock (controller.hostParamLock);
                controller.hostParamRows.clearQuick();
                controller.hostParamValues.clearQuick();
            }
            state.ResumeTiming();
        }

        state.SetItemsProcessed (state.iterations() * (int64_t) stream (0).size());
    }
}

BENCHMARK (BM_CopyIntoMidiBuffer);
BENCHMARK (BM_InstrumentInputHandler);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_InstrumentInputHandler", "BM_CopyIntoMidiBuffer" } });
}
