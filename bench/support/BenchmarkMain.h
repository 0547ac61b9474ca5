#pragma once

#include <string>
#include <utility>
#include <vector>

// Runs the registered benchmarks with HOME pointed at a private folder and the
// framework's message manager started, then prints, for each pair, how many
// times the product's benchmark takes its reference's CPU time (the medians of
// the repetitions when --benchmark_repetitions asks for several).
using BenchmarkPair = std::pair<std::string, std::string>;   // product, reference

// A benchmark that must take at most limitPercent of the real time it stands
// for (an audio block's length, say); its share is printed with the ratios.
struct RealTimeLimit
{
    std::string benchmark;
    double periodSeconds;
    double limitPercent;
};

int runBenchmarks (int argc, char** argv, const std::vector<BenchmarkPair>& ratios,
                   const std::vector<RealTimeLimit>& limits = {});
