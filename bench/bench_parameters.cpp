// The host's two busiest parameter calls over every row: setting a value and
// reading its text, per call, beside the bare normalised read of the same row.
// And the look over every row for those the host has not heard, which follows
// each change the plug-in makes on its own, when none has changed: rows per
// second, beside the bare read's calls per second.
#include <benchmark/benchmark.h>

#include "BenchmarkMain.h"
#include "support/ProcessorRig.h"

JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")

namespace
{
    constexpr int rows = 2314;

    void BM_SetParameter (benchmark::State& state)
    {
        ProcessorRig rig;
        int row = 0;
        float value = 0.0f;

        for (auto _ : state)
        {
            rig.processor->setParameter (row, value);
            row = (row + 1) % rows;
            if (row == 0)
            {
                value = value > 0.5f ? 0.0f : 1.0f;
                rig.instrument.clearReceived();
                rig.controller().paramEvents.takeAll();
            }
        }
    }

    // Reads every row in turn with one of the processor's read calls.
    template <typename Read>
    void readEveryRow (benchmark::State& state, Read read)
    {
        ProcessorRig rig;
        int row = 0;

        for (auto _ : state)
        {
            benchmark::DoNotOptimize (read (*rig.processor, row));
            row = (row + 1) % rows;
        }
    }

    void BM_GetParameterText (benchmark::State& state)
    {
        readEveryRow (state, [] (VelmarAudioProcessor& p, int row) { return p.getParameterText (row); });
    }

    void BM_GetParameter (benchmark::State& state)
    {
        readEveryRow (state, [] (VelmarAudioProcessor& p, int row) { return p.getParameter (row); });
    }

    // One look over all the rows; its items are rows, so that its time per
    // item stands beside the bare read's time per call.
    void BM_LookForChangedRows (benchmark::State& state)
    {
        ProcessorRig rig;
        rig.processor->reports.reportChangedRows();

        for (auto _ : state)
            rig.processor->reports.reportChangedRows();

        state.SetItemsProcessed (state.iterations() * rows);
    }
}

JUCE_END_IGNORE_WARNINGS_GCC_LIKE

BENCHMARK (BM_SetParameter);
BENCHMARK (BM_GetParameterText);
BENCHMARK (BM_GetParameter);
BENCHMARK (BM_LookForChangedRows);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_SetParameter", "BM_GetParameter" },
                                        { "BM_GetParameterText", "BM_GetParameter" } });
}
