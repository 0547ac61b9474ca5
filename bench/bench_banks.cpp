// Loading the three factory bank images and indexing every slot (what a bank
// page asks for), and replacing one slot in the program image, each beside a
// bare copy of the same bytes. Indexing the FX chain image as far as an
// instance's start asks (the insert chain of program 1) beside one scan of the
// same bytes.
#include <algorithm>
#include <array>
#include <cstring>
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "objects/BankDataFiles.h"
#include "objects/BankStore.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    juce::MemoryBlock factoryImage (const BankDataFiles::Bank& bank)
    {
        return { bank.factoryImage, (size_t) bank.factoryImageSize };
    }

    // The bank pointer is one element of BankDataFiles::banks(), handed through by
    // RegisterBenchmark in main.
    void loadAndIndex (benchmark::State& state, const BankDataFiles::Bank* bank)
    {
        // The image is built once, outside the loop, so copying the embedded bytes into it is not
        // timed.
        const auto image = factoryImage (*bank);
        BankStore store;

        for (auto _ : state)
        {
            // Every iteration loads the same image again into the one store, so each pass pays for
            // a whole load.
            store.loadBankImage (bank->objectType, image, bank->highestSlot);
            // Asking for the offset of slotLimit() makes the read reach the end of the last slot;
            // DoNotOptimize keeps the result live so the lookup cannot be dropped.
            benchmark::DoNotOptimize (store.read ([] (const BankStore::View& view) { return view.offsetOf (view.slotLimit()); }));
            benchmark::ClobberMemory();
        }

        // Throughput is iterations times image size: for example, 200 iterations of a 500000-byte
        // image report 100000000 bytes.
        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    }

    void copyImage (benchmark::State& state, const BankDataFiles::Bank* bank)
    {
        const auto image = factoryImage (*bank);
        // The destination is allocated once, at the image's size, so only the memcpy itself is
        // timed.
        juce::MemoryBlock copy (image.getSize());

        for (auto _ : state)
        {
            std::memcpy (copy.getData(), image.getData(), image.getSize());
            benchmark::ClobberMemory();
        }

        state.SetBytesProcessed ((int64_t) state.iterations() * (int64_t) image.getSize());
    }

    // Shared by replaceSlot and bytesBehindReplacedSlot, so the reference memmove moves exactly
    // the tail that a replace of this slot moves.
    constexpr int replacedSlot = 500;

    // The bytes behind the replaced slot: what a replace moves.
    size_t bytesBehindReplacedSlot()
    {
        BankStore store;
        const auto& bank = *BankDataFiles::bankOf (ObjectTypeCode::program);
        // A fresh factory load gives the figure for the unmodified layout, not for whatever the
        // replace benchmark left behind.
        store.loadBankImage (bank.objectType, factoryImage (bank), bank.highestSlot);

        return store.read ([] (const BankStore::View& view)
        {
            // The tail is the size minus the slot's offset minus its length. For example, a
            // 100000-byte image with the slot at 40000 and 2500 bytes long leaves 57500 bytes
            // behind it.
            return view.size() - (size_t) view.offsetOf (replacedSlot) - (size_t) view.length (replacedSlot);
        });
    }

    // Alternates two sizes so that the image neither grows nor shrinks over the run.
    void replaceSlot (benchmark::State& state)
    {
        const auto& bank = *BankDataFiles::bankOf (ObjectTypeCode::program);
        BankStore store;
        store.loadBankImage (bank.objectType, factoryImage (bank), bank.highestSlot);

        // Two zero-filled objects of different sizes, 3000 and 2000 bytes, so each replace changes
        // the slot's length and moves the tail.
        const juce::MemoryBlock objects[] = { juce::MemoryBlock (3000, true), juce::MemoryBlock (2000, true) };
        // The literal is 19 characters plus its terminator, so sizeof gives the full 20 bytes.
        const char name[20] = "Replaced Program   ";
        int next = 0;

        for (auto _ : state)
        {
            store.replaceSlot (replacedSlot, objects[next], name, sizeof (name));
            // XOR with 1 flips next between 0 and 1, picking the other object on every pass.
            next ^= 1;
            benchmark::ClobberMemory();
        }

        // The counter is computed from a fresh load, so it does not depend on which of the two
        // sizes ended the run.
        state.counters["moved bytes"] = (double) bytesBehindReplacedSlot();
    }

    void moveTail (benchmark::State& state)
    {
        const auto tail = bytesBehindReplacedSlot();
        // The extra 4096 bytes cover the 1000-byte shift in either direction, so both moves stay
        // inside the buffer.
        juce::MemoryBlock image (tail + 4096, true);
        auto* bytes = static_cast<char*> (image.getData());
        int next = 0;

        for (auto _ : state)
        {
            // The tail is shifted forward by 1000 bytes, then back again. The source and
            // destination overlap, which is why this uses memmove and not memcpy.
            std::memmove (bytes + (next == 0 ? 1000 : 0), bytes + (next == 0 ? 0 : 1000), tail);
            next ^= 1;
            benchmark::ClobberMemory();
        }

        state.counters["moved bytes"] = (double) tail;
    }

    // Program 1 uses FX chain 4072; its length needs slot 4073's offset.
    constexpr int slotAfterProgramOnesInsertChain = 4073;

    void indexAsAnInstanceStarts (benchmark::State& state)
    {
        const auto& bank = *BankDataFiles::bankOf (ObjectTypeCode::fxChain);
        const auto image = factoryImage (bank);
        BankStore store;

        for (auto _ : state)
        {
            // The reload is left out of the time, so only the lookup of slot 4073 is measured. The
            // pausing and resuming still cost something on every iteration.
            state.PauseTiming();
            store.loadBankImage (bank.objectType, image, bank.highestSlot);
            state.ResumeTiming();

            benchmark::DoNotOptimize (store.read ([] (const BankStore::View& view)
            {
                return view.offsetOf (slotAfterProgramOnesInsertChain);
            }));
        }
    }

    // memchr for a byte value that the indexed bytes do not hold: a scan of them all.
    void scanWhatAnInstanceIndexes (benchmark::State& state)
    {
        const auto& bank = *BankDataFiles::bankOf (ObjectTypeCode::fxChain);
        BankStore store;
        store.loadBankImage (bank.objectType, factoryImage (bank), bank.highestSlot);
        // scanned is the offset of slot 4073, the number of bytes that indexing reads up to that
        // slot.
        const auto scanned = (size_t) store.read ([] (const BankStore::View& view)
        {
            return view.offsetOf (slotAfterProgramOnesInsertChain);
        });

        // The loop marks each byte value that occurs in that prefix. absent is the lowest value
        // never marked, so memchr finds no match and reads all scanned bytes.
        std::array<bool, 256> present {};

        for (size_t i = 0; i < scanned; ++i)
            present[(juce::uint8) bank.factoryImage[i]] = true;

        const auto absent = (int) (std::find (present.begin(), present.end(), false) - present.begin());

        // memchr scans the bank's embedded bytes directly, not the store's copy of them.
        for (auto _ : state)
            benchmark::DoNotOptimize (std::memchr (bank.factoryImage, absent, scanned));

        state.counters["scanned bytes"] = (double) scanned;
    }

    // imageNames[i] labels banks()[i], so these names follow the order programs, setups, FX
    // chains.
    const char* const imageNames[] = { "programs", "setups", "fx chains" };
}

int main (int argc, char** argv)
{
    const auto& banks = BankDataFiles::banks();
    // Each pair puts a product benchmark beside its reference, for runBenchmarks to report as a
    // ratio.
    std::vector<BenchmarkPair> ratios;

    for (size_t i = 0; i < banks.size(); ++i)
    {
        const auto product = std::string ("load+index ") + imageNames[i];
        const auto reference = std::string ("memcpy ") + imageNames[i];
        benchmark::RegisterBenchmark (product.c_str(), loadAndIndex, &banks[i])->Unit (benchmark::kMillisecond);
        benchmark::RegisterBenchmark (reference.c_str(), copyImage, &banks[i])->Unit (benchmark::kMillisecond);
        ratios.push_back ({ product, reference });
    }

    benchmark::RegisterBenchmark ("index fx chains to slot 4073", indexAsAnInstanceStarts)->Unit (benchmark::kMicrosecond);
    benchmark::RegisterBenchmark ("memchr over the same bytes", scanWhatAnInstanceIndexes)->Unit (benchmark::kMicrosecond);
    ratios.push_back ({ "index fx chains to slot 4073", "memchr over the same bytes" });

    benchmark::RegisterBenchmark ("replaceSlot program 500", replaceSlot)->Unit (benchmark::kMicrosecond);
    benchmark::RegisterBenchmark ("memmove behind slot 500", moveTail)->Unit (benchmark::kMicrosecond);
    ratios.push_back ({ "replaceSlot program 500", "memmove behind slot 500" });

    return runBenchmarks (argc, argv, ratios);
}
