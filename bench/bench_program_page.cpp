// The program page showing a synth program of the category it already shows
// (the background stays, the 50 controls are set again), beside the same call
// right after an organ program, when the synth background is drawn anew.
#include <benchmark/benchmark.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include "BenchmarkMain.h"
#include "core/VelmarAudioProcessor.h"
#include "pages/PrgSelClass.h"

namespace
{
    constexpr int channel = 0;

    // A page of 996 x 584, as an editor of 1028 x 730 shows it, over the factory bank.
    struct ShownPage
    {
        ShownPage()
        {
            page.showForChannel (channel, 16, 126, 996, 584);
            const auto& programs = processor.controller.objects.programBank->bankStore;

            for (int id = 1; id < 8192 && (secondSynth == 0 || organ == 0); ++id)
            {
                const auto look = ProgramPageLayout::readProgramLook (programs, id);

                if (look.organ && organ == 0)
                    organ = id;
                else if (look.category == synthCategory && ! look.organ)
                    (firstSynth == 0 ? firstSynth : secondSynth) = id;
            }
        }

        VelmarAudioProcessor processor;
        PrgSelClass page { processor };
        int firstSynth = 0, secondSynth = 0, organ = 0;
        static constexpr int synthCategory = 7;
    };

    void BM_ShowSynthProgramOfTheShownCategory (benchmark::State& state)
    {
        ShownPage shown;
        shown.page.showProgram (channel, shown.firstSynth);
        int turn = 0;

        for (auto _ : state)
        {
            turn ^= 1;
            shown.page.showProgram (channel, turn != 0 ? shown.secondSynth : shown.firstSynth);
        }
    }

    void BM_ShowSynthProgramAfterAnOrganProgram (benchmark::State& state)
    {
        ShownPage shown;

        for (auto _ : state)
        {
            state.PauseTiming();
            shown.page.showProgram (channel, shown.organ);
            state.ResumeTiming();
            shown.page.showProgram (channel, shown.firstSynth);
        }
    }
}

BENCHMARK (BM_ShowSynthProgramOfTheShownCategory)->Unit (benchmark::kMicrosecond);
BENCHMARK (BM_ShowSynthProgramAfterAnOrganProgram)->Unit (benchmark::kMicrosecond);

int main (int argc, char** argv)
{
    return runBenchmarks (argc, argv, { { "BM_ShowSynthProgramOfTheShownCategory", "BM_ShowSynthProgramAfterAnOrganProgram" } });
}
