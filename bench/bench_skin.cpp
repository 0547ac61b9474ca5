// Decoding the knob, list-bar and key pictures when an instance builds its skin
// holder: from the image cache (a second instance while the first lives or just
// after it) beside a cold decode of all twelve PNGs.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BenchmarkMain.h"
#include "kit/StsResor.h"

namespace
{
    void BM_SkinHolderFromCache (benchmark::State& state)
    {
        StsResor warm;   // keeps the pictures in the cache
        for (auto _ : state)
        {
            StsResor resources;
            benchmark::DoNotOptimize (resources.knobStripA.getWidth());
        }
    }

    void BM_SkinHolderColdDecode (benchmark::State& state)
    {
        for (auto _ : state)
        {
            state.PauseTiming();
            juce::ImageCache::releaseUnusedImages();
            state.ResumeTiming();

            StsResor resources;
            benchmark::DoNotOptimize (resources.knobStripA.getWidth());
        }
    }
}

BENCHMARK (BM_SkinHolderFromCache)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_SkinHolderColdDecode)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_SkinHolderColdDecode", "BM_SkinHolderFromCache" } });
}
