#include <gtest/gtest.h>

#include "Vst3TestHost.h"
#include "core/ArrangementRecord.h"
#include "core/BuiltInPresets.h"
#include "support/ControllerRig.h"

// A VST3 host chooses a program through the controller's program parameter,
// and its wrapper passes on only a program other than the one the plug-in
// reports current. Whatever the user chooses, the first arrangement in a
// fresh instance and the one chosen last included, is applied: its rows come
// back with the audio blocks, as a DAW takes them.
namespace
{
    constexpr int waitMs = 20000;
    constexpr int edm = 0;
    constexpr int playingModeRow = 2305;
    constexpr double programMode = 0.0, setupMode = 1.0;   // Playing Mode 1..2, normalised
    constexpr int lowestProgram = 1, highestProgram = 8191;

    int programRowOf (int channel) { return channel * 16 + 11; }

    // The channels' programs, normalised as the host holds them, of a record of the bank a first start offers.
    std::vector<double> programsOfArrangement (int n)
    {
        const auto bank = defaultArrangementBank();
        const auto* record = static_cast<const juce::uint8*> (bank.getData()) + n * ArrangementRecord::size;
        std::vector<double> programs;

        for (int c = 0; c < ArrangementRecord::channelCount; ++c)
        {
            const int program = (record[ArrangementRecord::firstProgram + 2 * c] << 8) | record[ArrangementRecord::firstProgram + 2 * c + 1];
            programs.push_back ((double) (program - lowestProgram) / (double) (highestProgram - lowestProgram));
        }

        return programs;
    }

    bool carries (const std::map<int, double>& values, int row, double expected)
    {
        const auto found = values.find (row);
        return found != values.end() && std::abs (found->second - expected) < 1.0e-6;
    }
}

TEST (HostProgramChoiceTest, TheArrangementChosenIsAppliedTheFirstInAFreshInstanceAndTheCurrentOneIncluded)
{
    InstrumentRig rig;
    Vst3TestHost host;
    ASSERT_TRUE (host.loaded());

    const auto edmPrograms = programsOfArrangement (edm);
    const auto blocksCarryEdmPrograms = [&]
    {
        const auto values = host.valuesFromBlocks();
        for (int c = 0; c < ArrangementRecord::channelCount; ++c)
            if (! carries (values, programRowOf (c), edmPrograms[(size_t) c]))
                return false;
        return true;
    };

    host.chooseProgram (edm);
    EXPECT_TRUE (host.serveUntil (blocksCarryEdmPrograms, waitMs)) << "EDM chosen in a fresh instance";

    // The user puts the instrument in setup mode from the host: EDM no longer
    // plays, and choosing it again brings back its program mode.
    host.setValue (playingModeRow, setupMode);
    host.forgetValuesFromBlocks();
    host.chooseProgram (edm);

    EXPECT_TRUE (host.serveUntil ([&] { return carries (host.valuesFromBlocks(), playingModeRow, programMode); }, waitMs))
        << "EDM chosen again";
}

// The host shows the program the plug-in reports current: a fresh instance's,
// and one whose state a reopened project restores, name an arrangement and
// lie within the range a VST3 host takes; the first choice after either is
// still applied.
TEST (HostProgramChoiceTest, TheProgramShownNamesAnArrangementFreshAndInAReopenedProject)
{
    InstrumentRig rig;
    const auto expectNamesAnArrangement = [] (const Vst3TestHost::ProgramShown& shown, const char* when)
    {
        EXPECT_GE (shown.defaultValue, 0.0) << when;
        EXPECT_LE (shown.defaultValue, 1.0) << when;
        EXPECT_GE (shown.value, 0.0) << when;
        EXPECT_LE (shown.value, 1.0) << when;
        EXPECT_NE (shown.text.trim(), "") << when;
    };

    const auto chooseEdmAndSeeItApplied = [] (Vst3TestHost& host, const char* when)
    {
        const auto edmPrograms = programsOfArrangement (edm);
        host.forgetValuesFromBlocks();
        host.chooseProgram (edm);

        EXPECT_TRUE (host.serveUntil ([&]
        {
            const auto values = host.valuesFromBlocks();
            for (int c = 0; c < ArrangementRecord::channelCount; ++c)
                if (! carries (values, programRowOf (c), edmPrograms[(size_t) c]))
                    return false;
            return true;
        }, waitMs)) << "EDM chosen " << when;
    };

    juce::MemoryBlock saved;
    {
        Vst3TestHost host;
        ASSERT_TRUE (host.loaded());
        expectNamesAnArrangement (host.programShown(), "in a fresh instance");
        chooseEdmAndSeeItApplied (host, "first in a fresh instance");
        saved = host.state();
    }

    Vst3TestHost reopened;
    ASSERT_TRUE (reopened.loaded());
    reopened.restoreState (saved);
    expectNamesAnArrangement (reopened.programShown(), "in a reopened project");
    chooseEdmAndSeeItApplied (reopened, "first in a reopened project");
}
