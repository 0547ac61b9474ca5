// Construction and destruction of a plug-in instance beside a bare
// juce::AudioProcessor, in one run.
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "core/VelmarAudioProcessor.h"

namespace
{
    struct BareProcessor : juce::AudioProcessor
    {
        BareProcessor() : juce::AudioProcessor (BusesProperties()
                                                    .withInput ("Input", juce::AudioChannelSet::stereo(), false)
                                                    .withOutput ("Output", juce::AudioChannelSet::stereo(), false)) {}
        const juce::String getName() const override { return "bare"; }
        void prepareToPlay (double, int) override {}
        void releaseResources() override {}
        void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override {}
        double getTailLengthSeconds() const override { return 0; }
        bool acceptsMidi() const override { return true; }
        bool producesMidi() const override { return true; }
        juce::AudioProcessorEditor* createEditor() override { return nullptr; }
        bool hasEditor() const override { return false; }
        int getNumPrograms() override { return 1; }
        int getCurrentProgram() override { return 0; }
        void setCurrentProgram (int) override {}
        const juce::String getProgramName (int) override { return {}; }
        void changeProgramName (int, const juce::String&) override {}
        void getStateInformation (juce::MemoryBlock&) override {}
        void setStateInformation (const void*, int) override {}
    };

    void BM_BareProcessorLifetime (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto processor = std::make_unique<BareProcessor>();
            benchmark::DoNotOptimize (processor.get());
        }
    }

    void BM_PluginInstanceLifetime (benchmark::State& state)
    {
        for (auto _ : state)
        {
            auto processor = std::make_unique<VelmarAudioProcessor>();
            benchmark::DoNotOptimize (processor.get());
        }
    }
}

BENCHMARK (BM_BareProcessorLifetime)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_PluginInstanceLifetime)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_PluginInstanceLifetime", "BM_BareProcessorLifetime" } });
}
