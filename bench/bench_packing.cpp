// Packing and unpacking object data beside memcpy of the same bytes.
#include <benchmark/benchmark.h>
#include <cstring>

#include "BenchmarkMain.h"
#include "objects/ObjectSysexPacking.h"

namespace
{
    // A program object is about 10 kB; a sample can be far larger.
    const std::vector<int> sizes { 2048, 10 * 1024, 256 * 1024 };

    juce::MemoryBlock objectOfSize (int64_t size)
    {
        juce::MemoryBlock data ((size_t) size);
        // A fixed seed, so every run and every size packs the same bytes.
        juce::Random (7).fillBitsRandomly (data.getData(), data.getSize());
        return data;
    }

    void BM_Memcpy (benchmark::State& state)
    {
        const auto data = objectOfSize (state.range (0));
        juce::MemoryBlock copy (data.getSize());

        for (auto _ : state)
        {
            std::memcpy (copy.getData(), data.getData(), data.getSize());
            benchmark::DoNotOptimize (copy.getData());
            // Makes the copy's writes count as used, so the memcpy cannot be dropped.
            benchmark::ClobberMemory();
        }

        state.SetBytesProcessed (state.iterations() * state.range (0));
    }

    void BM_Pack (benchmark::State& state)
    {
        const auto data = objectOfSize (state.range (0));

        for (auto _ : state)
        {
            // A new block comes back each iteration, so its allocation is timed too, unlike
            // BM_Memcpy, which reuses one block.
            auto packed = pack7BitData (data);
            benchmark::DoNotOptimize (packed.getData());
        }

        state.SetBytesProcessed (state.iterations() * state.range (0));
    }

    void BM_Unpack (benchmark::State& state)
    {
        // Packed once, outside the timing; unpacked is reused, so only unpacking is timed.
        const auto packed = pack7BitData (objectOfSize (state.range (0)));
        juce::MemoryBlock unpacked;

        for (auto _ : state)
        {
            unpack7BitData (unpacked, packed);
            benchmark::DoNotOptimize (unpacked.getData());
        }

        // Counts the unpacked size, not the packed one, so the rate stands beside memcpy of the
        // same object.
        state.SetBytesProcessed (state.iterations() * state.range (0));
    }
}

BENCHMARK (BM_Memcpy)->Arg (sizes[0])->Arg (sizes[1])->Arg (sizes[2]);
BENCHMARK (BM_Pack)->Arg (sizes[0])->Arg (sizes[1])->Arg (sizes[2]);
BENCHMARK (BM_Unpack)->Arg (sizes[0])->Arg (sizes[1])->Arg (sizes[2]);

int main (int argc, char** argv)
{
    std::vector<BenchmarkPair> ratios;

    for (int size : sizes)
        for (const char* product : { "BM_Pack", "BM_Unpack" })
            ratios.push_back ({ product + ("/" + std::to_string (size)), "BM_Memcpy/" + std::to_string (size) });

    return runBenchmarks (argc, argv, ratios);
}
