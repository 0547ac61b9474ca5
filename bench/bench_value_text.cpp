// The text of every parameter row at its initial value, as a host asks for it
// when it draws its automation lanes, beside the plain decimal text of the same
// values, in one run.
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"

#include "core/MidiCntrState.h"

namespace
{
    void BM_DecimalTextOfAllRows (benchmark::State& state)
    {
        MidiCntrState controller;
        const auto rows = controller.paramValue.size();

        for (auto _ : state)
            for (int row = 0; row < rows; ++row)
                benchmark::DoNotOptimize (juce::String (controller.paramValue[row]));

        state.SetItemsProcessed (state.iterations() * rows);
    }

    void BM_ParameterValueTextOfAllRows (benchmark::State& state)
    {
        MidiCntrState controller;
        const auto rows = controller.paramValue.size();

        for (auto _ : state)
            for (int row = 0; row < rows; ++row)
                benchmark::DoNotOptimize (controller.objects.parameterValueText (controller.paramFormat[row],
                                                                                 controller.paramValue[row]));

        state.SetItemsProcessed (state.iterations() * rows);
    }
}

BENCHMARK (BM_DecimalTextOfAllRows)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ParameterValueTextOfAllRows)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_ParameterValueTextOfAllRows", "BM_DecimalTextOfAllRows" } });
}
