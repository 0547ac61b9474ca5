// A report made at once on a host's thread while a plug-in thread stores a
// new value of the row and marks it for the next block: whichever comes
// first, the host ends with the newer value. The clearing of the mark and the
// reading of the value are a store and a load, which a processor may swap:
// the store waits in its store buffer while the load goes ahead. A swap shows
// only with little between them, so this test and the reports it tests are
// compiled optimized and without the fuzzer's coverage hooks in every tree
// (tests/CMakeLists.txt, the top CMakeLists.txt), and the two threads run on
// two cores and are let go together each round.
#include <atomic>
#include <thread>
#include <vector>
#include <pthread.h>
#include <sched.h>
#include <gtest/gtest.h>

#include "core/HostReports.h"
#include "core/PluginThreads.h"
#include "support/ProcessorRig.h"

namespace
{
    constexpr int rounds = 1000000;
    constexpr int row = 0;

    // The plug-in's thread waits from none to this many steps after it lets a
    // round go, which moves its marking across the host's report.
    constexpr int longestDelay = 508;

    // Each on a cache line of its own, so that one thread's writes do not
    // slow the other's reads of something else.
    template <typename Value>
    struct alignas (64) Own
    {
        std::atomic<Value> value;
    };

    // Waits for the other thread; yields now and then, should the machine
    // run both on one core after all.
    template <typename Condition>
    void spinUntil (Condition condition)
    {
        for (int spins = 1; ! condition(); ++spins)
            if (spins % 4096 == 0)
                std::this_thread::yield();
    }

    // Two of the cores this process may run on, or none when it has only one.
    std::vector<int> twoCores()
    {
        cpu_set_t allowed;
        CPU_ZERO (&allowed);
        std::vector<int> cores;

        if (sched_getaffinity (0, sizeof (allowed), &allowed) == 0)
            for (int core = 0; core < CPU_SETSIZE && cores.size() < 2; ++core)
                if (CPU_ISSET (core, &allowed))
                    cores.push_back (core);

        return cores.size() == 2 ? cores : std::vector<int> {};
    }

    void runOn (int core)
    {
        cpu_set_t set;
        CPU_ZERO (&set);
        CPU_SET (core, &set);
        pthread_setaffinity_np (pthread_self(), sizeof (set), &set);
    }
}

TEST (HostReportsRaceTest, AReportAtOnceNeverHidesAValueMarkedMeanwhile)
{
    const auto cores = twoCores();

    if (cores.empty())
        GTEST_SKIP() << "the race needs two cores, and this process may run on only one";

    ProcessorRig rig;   // what the reports take of their processor: a VST3 instance
    Own<int> held { 0 };
    Own<float> heard { 0.0f };

    HostReports reports { *rig.processor, 1,
                          [&] (int) { return (float) held.value.load (std::memory_order_relaxed); },
                          [&] (int, float value) { heard.value.store (value, std::memory_order_relaxed); } };

    Own<int> hostReady { -1 }, go { -1 }, roundReported { -1 };
    int stale = 0;

    // The plug-in's thread lets each round go once the host's thread waits
    // for it, stores and marks the row's new value after its delay, then plays
    // a block and sees what the host holds.
    std::thread plugin ([&]
    {
        runOn (cores[0]);
        const PluginThreads::Scope thePluginsOwn;

        for (int round = 0; round < rounds; ++round)
        {
            spinUntil ([&] { return hostReady.value.load (std::memory_order_acquire) >= round; });
            go.value.store (round, std::memory_order_release);

            for (volatile int delay = round % (longestDelay + 1); delay > 0; delay = delay - 1) {}

            held.value.store (round + 1, std::memory_order_relaxed);
            reports.rowChanged (row);

            spinUntil ([&] { return roundReported.value.load (std::memory_order_acquire) >= round; });
            reports.passWaitingValues();

            if (heard.value.load (std::memory_order_relaxed) != (float) (round + 1))
                ++stale;
        }
    });

    // The host's thread reports the row at once as soon as each round goes.
    std::thread host ([&]
    {
        runOn (cores[1]);

        for (int round = 0; round < rounds; ++round)
        {
            hostReady.value.store (round, std::memory_order_release);
            spinUntil ([&] { return go.value.load (std::memory_order_acquire) >= round; });
            reports.rowChanged (row);
            roundReported.value.store (round, std::memory_order_release);
        }
    });

    plugin.join();
    host.join();

    EXPECT_EQ (stale, 0) << "times the host was left with an older value, of " << rounds;
}
