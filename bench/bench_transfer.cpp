// Receiving 1000 programs of the factory sizes from the simulated instrument,
// which answers every request at once, beside the time the same messages
// need on a 31250-baud MIDI cable (ten bits a byte), which it prints after the
// run. Figures per object; the bytes counted are the object bytes received.
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "objects/ObjectTypeCode.h"
#include "objects/ProgBar.h"
#include "support/ControllerRig.h"
#include "support/MessagePump.h"

namespace
{
    constexpr int objectCount = 1000, firstId = 4096;
    constexpr int program = ObjectTypeCode::program;

    // Programs as the factory bank holds them, without their 20 name bytes.
    std::vector<juce::MemoryBlock> factoryPrograms (MidiCntrState& controller)
    {
        std::vector<juce::MemoryBlock> programs;
        auto& store = *controller.objects.storeForType (program);

        for (int slot = 1; (int) programs.size() < objectCount && slot < 16384; ++slot)
        {
            const auto bytes = store.copySlot (slot);

            if (bytes.getSize() > 20)
                programs.emplace_back (bytes.begin() + 20, bytes.getSize() - 20);
        }

        for (size_t i = 0; programs.size() < (size_t) objectCount; ++i)
            programs.push_back (programs[i]);

        return programs;
    }

    // What travels for one object: the info request and reply, and per chunk
    // the request and the reply with its packed data.
    size_t wireBytes (size_t objectSize)
    {
        size_t bytes = 13 + 37;

        for (size_t offset = 0; offset < objectSize; offset += TransferChunkSize)
        {
            const size_t chunk = std::min<size_t> (TransferChunkSize, objectSize - offset);
            bytes += 19 + 21 + (chunk * 8 + 6) / 7;
        }

        return bytes;
    }

    struct Transfer
    {
        Transfer()
        {
            programs = factoryPrograms (*rig.controller);

            for (int i = 0; i < objectCount; ++i)
            {
                rig.instrument.holdObject (program, firstId + i, "Bench " + juce::String (i), programs[(size_t) i]);
                objectBytes += programs[(size_t) i].getSize();
                cableBytes += wireBytes (programs[(size_t) i].getSize());
            }

            rig.controller->transferMode = true;
        }

        void receiveAll()
        {
            ProgBar panel (rig.controller.get(), 1028, 730);
            panel.setMode (program, TransferDirection::receive, 0);
            panel.fromEditor->setText (juce::String (firstId), false);
            panel.toEditor->setText (juce::String (firstId + objectCount - 1), false);
            panel.startTransfer();

            auto& mailbox = *rig.controller->objects.fifo;
            pumpMessagesUntil ([&] { return ! mailbox.checkMode; }, 600000);
            rig.instrument.clearReceived();
        }

        ControllerRig rig;
        std::vector<juce::MemoryBlock> programs;
        size_t objectBytes = 0, cableBytes = 0;
    };

    Transfer& transfer()
    {
        static Transfer t;
        return t;
    }

    void setRates (benchmark::State& state)
    {
        state.SetItemsProcessed (state.iterations() * objectCount);
        state.SetBytesProcessed (state.iterations() * (int64_t) transfer().objectBytes);
        state.counters["per_object"] = benchmark::Counter ((double) objectCount,
                                                           benchmark::Counter::kIsIterationInvariantRate
                                                               | benchmark::Counter::kInvert);
    }

    void BM_ReceiveThousandPrograms (benchmark::State& state)
    {
        for (auto _ : state)
            transfer().receiveAll();

        setRates (state);
    }
}

BENCHMARK (BM_ReceiveThousandPrograms)->Unit (benchmark::kMillisecond)->Iterations (3);

int main (int argc, char** argv)
{
    const int result = runBenchmarks (argc, argv, {});

    // The reference: the same messages on the cable.
    const auto& t = transfer();
    const double cableMs = (double) t.cableBytes * 10.0 / 31250.0 * 1000.0;
    std::printf ("31250-baud cable: %zu bytes on the wire for %zu object bytes, %.0f ms for %d objects, "
                 "%.2f ms per object, %.2f us per object byte\n",
                 t.cableBytes, t.objectBytes, cableMs, objectCount, cableMs / objectCount,
                 cableMs * 1000.0 / (double) t.objectBytes);
    return result;
}
