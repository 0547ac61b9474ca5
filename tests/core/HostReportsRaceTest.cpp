// A report made at once on a host's thread while a plug-in thread stores a
// new value of the row and marks it for the next block: whichever comes
// first, the host ends with the newer value. The clearing of the mark and the
// reading of the value are a store and a load, which a processor may swap;
// with little between them, as an optimizing compiler leaves it, a swap
// shows. So this test and the reports it tests are compiled optimized in
// every tree (tests/CMakeLists.txt, the top CMakeLists.txt).
#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "core/HostReports.h"
#include "core/PluginThreads.h"
#include "support/ProcessorRig.h"

namespace
{
    constexpr int rounds = 2000000;
    constexpr int row = 0;

    // Waits for the other thread without holding a core it may need.
    template <typename Condition>
    void spinUntil (Condition condition)
    {
        for (int spins = 0; ! condition(); ++spins)
            if (spins > 64)
                std::this_thread::yield();
    }
}

TEST (HostReportsRaceTest, AReportAtOnceNeverHidesAValueMarkedMeanwhile)
{
    ProcessorRig rig;   // what the reports take of their processor: a VST3 instance
    std::atomic<int> held { 0 };
    std::atomic<float> heard { 0.0f };

    HostReports reports { *rig.processor, 1,
                          [&] (int) { return (float) held.load (std::memory_order_relaxed); },
                          [&] (int, float value) { heard.store (value, std::memory_order_relaxed); } };

    std::atomic<int> roundStarted { -1 }, roundReported { -1 };
    int stale = 0;

    // The plug-in's thread starts each round: it stores and marks the row's
    // new value after a delay that varies from round to round, which moves
    // that across the report; then it plays a block and sees what the host holds.
    std::thread plugin ([&]
    {
        const PluginThreads::Scope thePluginsOwn;

        for (int round = 0; round < rounds; ++round)
        {
            roundStarted.store (round, std::memory_order_release);

            for (volatile int delay = round % 256; delay > 0; delay = delay - 1) {}

            held.store (round + 1, std::memory_order_relaxed);
            reports.rowChanged (row);

            spinUntil ([&] { return roundReported.load (std::memory_order_acquire) >= round; });
            reports.passWaitingValues();

            if (heard.load (std::memory_order_relaxed) != (float) (round + 1))
                ++stale;
        }
    });

    // The host's thread reports the row at once as soon as each round starts.
    std::thread host ([&]
    {
        for (int round = 0; round < rounds; ++round)
        {
            spinUntil ([&] { return roundStarted.load (std::memory_order_acquire) >= round; });
            reports.rowChanged (row);
            roundReported.store (round, std::memory_order_release);
        }
    });

    plugin.join();
    host.join();

    EXPECT_EQ (stale, 0) << "times the host was left with an older value, of " << rounds;
}
