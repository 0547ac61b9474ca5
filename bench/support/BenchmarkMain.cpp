/*
 * Runs the registered benchmarks through a console reporter that also records each benchmark's CPU
 * time per iteration, one entry per repetition. It then prints the requested ratios and real-time
 * shares, taken from the medians of those entries. HOME points at a fresh temporary folder for the
 * whole run and is removed afterwards.
 */
#include "BenchmarkMain.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <juce_events/juce_events.h>

namespace
{
    class RatioReporter : public benchmark::ConsoleReporter
    {
    public:
        void ReportRuns (const std::vector<Run>& runs) override
        {
            // Only iteration rows are kept, not the mean or median rows that repetitions add, and
            // only when iterations is above zero so the division stays defined.
            for (auto& run : runs)
                if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                    cpuSeconds[run.benchmark_name()].push_back (run.cpu_accumulated_time / (double) run.iterations);

            ConsoleReporter::ReportRuns (runs);
        }

        void printRatios (const std::vector<BenchmarkPair>& pairs) const
        {
            for (auto& [product, reference] : pairs)
            {
                const auto p = findTime (product), r = findTime (reference);
                // A name absent from the run, filtered out say, finds 0 and its line is skipped.
                if (p > 0 && r > 0)
                    std::printf ("ratio %s / %s = %.2f\n", product.c_str(), reference.c_str(), p / r);
            }
        }

        void printShares (const std::vector<RealTimeLimit>& limits) const
        {
            for (auto& limit : limits)
            {
                const auto seconds = findTime (limit.benchmark);
                if (seconds <= 0)
                    continue;

                // For example 0.05 ms against a 10 ms period is 0.5 %.
                const auto percent = 100.0 * seconds / limit.periodSeconds;
                std::printf ("share %s of %.3f ms real time = %.4f %% (limit %.4f %%): %s\n", limit.benchmark.c_str(),
                             limit.periodSeconds * 1000.0, percent, limit.limitPercent,
                             percent <= limit.limitPercent ? "within" : "OVER");
            }
        }

    private:
        // The median of the repetitions (--benchmark_repetitions): one slow or
        // fast repetition of a benchmark does not decide its ratio.
        // Benchmarks with arguments carry them in their name ("BM_x/64").
        double findTime (const std::string& name) const
        {
            const auto it = cpuSeconds.find (name);

            if (it == cpuSeconds.end() || it->second.empty())
                return 0.0;

            auto times = it->second;
            const auto middle = times.begin() + (std::ptrdiff_t) (times.size() / 2);
            std::nth_element (times.begin(), middle, times.end());

            if (times.size() % 2 != 0)
                return *middle;

            // For an even count nth_element leaves the upper middle at middle with smaller times
            // before it, whose maximum is the lower middle: 4, 1, 3, 2 gives (3 + 2) / 2 = 2.5.
            return (*middle + *std::max_element (times.begin(), middle)) / 2.0;
        }

        std::map<std::string, std::vector<double>> cpuSeconds;   // per iteration, one entry per repetition
    };
}

int runBenchmarks (int argc, char** argv, const std::vector<BenchmarkPair>& ratios,
                   const std::vector<RealTimeLimit>& limits)
{
    const auto home = juce::File::createTempFile ("zt6bench");
    home.createDirectory();
    // Settings written under HOME land in the temporary folder; XDG_CONFIG_HOME is cleared so it
    // cannot send them elsewhere.
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");

    {
        // The inner scope shuts the framework down before the folder is deleted.
        juce::ScopedJuceInitialiser_GUI framework;
        benchmark::Initialize (&argc, argv);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks (&reporter);
        reporter.printRatios (ratios);
        reporter.printShares (limits);
        benchmark::Shutdown();
    }

    home.deleteRecursively();
    return 0;
}
