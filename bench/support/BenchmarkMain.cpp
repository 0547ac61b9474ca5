#include "BenchmarkMain.h"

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
            for (auto& run : runs)
                if (run.run_type == Run::RT_Iteration && run.iterations > 0)
                    cpuTimes[run.benchmark_name()] = run.GetAdjustedCPUTime();

            ConsoleReporter::ReportRuns (runs);
        }

        void printRatios (const std::vector<BenchmarkPair>& pairs) const
        {
            for (auto& [product, reference] : pairs)
            {
                const auto p = findTime (product), r = findTime (reference);
                if (p > 0 && r > 0)
                    std::printf ("ratio %s / %s = %.2f\n", product.c_str(), reference.c_str(), p / r);
            }
        }

    private:
        // Benchmarks with arguments carry them in their name ("BM_x/64").
        double findTime (const std::string& name) const
        {
            const auto it = cpuTimes.find (name);
            return it != cpuTimes.end() ? it->second : 0.0;
        }

        std::map<std::string, double> cpuTimes;
    };
}

int runBenchmarks (int argc, char** argv, const std::vector<BenchmarkPair>& ratios)
{
    const auto home = juce::File::createTempFile ("zt6bench");
    home.createDirectory();
    setenv ("HOME", home.getFullPathName().toRawUTF8(), 1);
    unsetenv ("XDG_CONFIG_HOME");

    {
        juce::ScopedJuceInitialiser_GUI framework;
        benchmark::Initialize (&argc, argv);
        RatioReporter reporter;
        benchmark::RunSpecifiedBenchmarks (&reporter);
        reporter.printRatios (ratios);
        benchmark::Shutdown();
    }

    home.deleteRecursively();
    return 0;
}
