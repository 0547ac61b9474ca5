// Loading and indexing the three factory bank images, and replacing one slot
// in the program image, each beside a bare copy of the same bytes.
#include <cstring>
#include <map>
#include <benchmark/benchmark.h>

#include "objects/BankDataFiles.h"
#include "objects/BankStore.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    // Collects each benchmark's time so that the ratios can be printed at the end.
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            for (auto& run : runs)
                nanoseconds[run.benchmark_name()] = run.GetAdjustedRealTime() * (run.time_unit == benchmark::kMillisecond ? 1.0e6 : 1.0e3);

            ConsoleReporter::ReportRuns (runs);
        }

        void printRatio (const std::string& product, const std::string& reference, size_t bytes) const
        {
            const auto p = nanoseconds.find (product), r = nanoseconds.find (reference);

            if (p != nanoseconds.end() && r != nanoseconds.end())
                std::printf ("%-32s %9.3f ms  beside %-30s %9.3f ms  ratio %7.1f  (%zu bytes)\n",
                             product.c_str(), p->second / 1.0e6, reference.c_str(), r->second / 1.0e6,
                             p->second / r->second, bytes);
        }

    private:
        std::map<std::string, double> nanoseconds;
    };

    juce::MemoryBlock factoryImage (const BankDataFiles::Bank& bank)
    {
        return { bank.factoryImage, (size_t) bank.factoryImageSize };
    }

    void loadAndIndex (benchmark::State& state, const BankDataFiles::Bank* bank)
    {
        const auto image = factoryImage (*bank);
        BankStore store;

        for (auto _ : state)
        {
            store.loadBankImage (bank->objectType, image, bank->highestSlot);
            benchmark::ClobberMemory();
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    }

    void copyImage (benchmark::State& state, const BankDataFiles::Bank* bank)
    {
        const auto image = factoryImage (*bank);
        juce::MemoryBlock copy (image.getSize());

        for (auto _ : state)
        {
            std::memcpy (copy.getData(), image.getData(), image.getSize());
            benchmark::ClobberMemory();
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    }

    constexpr int replacedSlot = 500;

    // The bytes behind the replaced slot: what a replace moves.
    size_t bytesBehindReplacedSlot()
    {
        BankStore store;
        const auto& bank = *BankDataFiles::bankOf (ObjectTypeCode::program);
        store.loadBankImage (bank.objectType, factoryImage (bank), bank.highestSlot);

        return store.read ([] (const BankStore::View& view)
        {
            return view.size() - (size_t) view.offsetOf (replacedSlot) - (size_t) view.length (replacedSlot);
        });
    }

    // Alternates two sizes so that the image neither grows nor shrinks over the run.
    void replaceSlot (benchmark::State& state)
    {
        const auto& bank = *BankDataFiles::bankOf (ObjectTypeCode::program);
        BankStore store;
        store.loadBankImage (bank.objectType, factoryImage (bank), bank.highestSlot);

        const juce::MemoryBlock objects[] = { juce::MemoryBlock (3000, true), juce::MemoryBlock (2000, true) };
        const char name[20] = "Replaced Program   ";
        int next = 0;

        for (auto _ : state)
        {
            store.replaceSlot (replacedSlot, objects[next], name, sizeof (name));
            next ^= 1;
            benchmark::ClobberMemory();
        }

        state.counters["moved bytes"] = (double) bytesBehindReplacedSlot();
    }

    void moveTail (benchmark::State& state)
    {
        const auto tail = bytesBehindReplacedSlot();
        juce::MemoryBlock image (tail + 4096, true);
        auto* bytes = static_cast<char*> (image.getData());
        int next = 0;

        for (auto _ : state)
        {
            std::memmove (bytes + (next == 0 ? 1000 : 0), bytes + (next == 0 ? 0 : 1000), tail);
            next ^= 1;
            benchmark::ClobberMemory();
        }

        state.counters["moved bytes"] = (double) tail;
    }

    const char* const imageNames[] = { "programs", "setups", "fx chains" };
}

int main (int argc, char** argv)
{
    const auto& banks = BankDataFiles::banks();

    for (size_t i = 0; i < banks.size(); ++i)
    {
        benchmark::RegisterBenchmark ((std::string ("load+index ") + imageNames[i]).c_str(), loadAndIndex, &banks[i])
            ->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark ((std::string ("memcpy ") + imageNames[i]).c_str(), copyImage, &banks[i])
            ->Unit (benchmark::kMillisecond);
    }

    benchmark::RegisterBenchmark ("replaceSlot program 500", replaceSlot)->Unit (benchmark::kMicrosecond);
    benchmark::RegisterBenchmark ("memmove of the bytes behind it", moveTail)->Unit (benchmark::kMicrosecond);

    benchmark::Initialize (&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks (&reporter);

    std::printf ("\n");

    for (size_t i = 0; i < banks.size(); ++i)
        reporter.printRatio (std::string ("load+index ") + imageNames[i], std::string ("memcpy ") + imageNames[i],
                             (size_t) banks[i].factoryImageSize);

    reporter.printRatio ("replaceSlot program 500", "memmove of the bytes behind it", bytesBehindReplacedSlot());
    benchmark::Shutdown();
    return 0;
}
