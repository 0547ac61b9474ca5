#include <gtest/gtest.h>

#include "support/ProcessorRig.h"

// An arrangement sets the same rows whatever was chosen before it: each row
// its programs do not supply is as a fresh instance has it, never what the
// arrangement before left there.
namespace
{
    constexpr int edm = 0, hipHop = 1, rock = 2;

    struct Rows
    {
        juce::Array<int> values;
        juce::StringArray names;
    };

    Rows rowsAfterChoosing (const std::vector<int>& arrangements)
    {
        ProcessorRig rig;

        for (const int arrangement : arrangements)
            rig.processor->setCurrentProgram (arrangement);

        auto& controller = rig.controller();
        Rows rows { controller.paramValue.snapshot(), {} };

        for (int row = 0; row < rows.values.size(); ++row)
            rows.names.add (controller.paramNameCode[row]);

        return rows;
    }

    // The rows that differ, the first few of them shown.
    juce::String differences (const Rows& seen, const Rows& fresh, int& count)
    {
        juce::StringArray shown;
        count = 0;

        for (int row = 0; row < fresh.values.size(); ++row)
        {
            if (seen.values[row] == fresh.values[row] && seen.names[row] == fresh.names[row])
                continue;

            if (++count <= 6)
                shown.add ("row " + juce::String (row) + ": " + juce::String (seen.values[row]) + " \"" + seen.names[row]
                           + "\" against " + juce::String (fresh.values[row]) + " \"" + fresh.names[row] + "\"");
        }

        return shown.joinIntoString ("; ");
    }
}

TEST (ArrangementRowsTest, EveryRowIsWhatAFreshInstanceShowsForTheArrangementWhateverWasChosenBefore)
{
    const struct { const char* order; std::initializer_list<int> before; int arrangement; } cases[] =
    {
        { "EDM after Hip Hop",     { hipHop },       edm },
        { "EDM after Rock",        { rock },         edm },
        { "EDM twice",             { edm },          edm },
        { "Hip Hop after EDM",     { edm },          hipHop },
        { "Hip Hop after Rock",    { rock },         hipHop },
        { "Hip Hop twice",         { hipHop },       hipHop },
        { "Rock after Hip Hop",    { hipHop },       rock },
        { "Rock after EDM",        { edm },          rock },
        { "Rock twice",            { rock },         rock },
        { "Rock after both",       { edm, hipHop },  rock },
    };

    Rows fresh[3];
    for (const int arrangement : { edm, hipHop, rock })
        fresh[arrangement] = rowsAfterChoosing ({ arrangement });

    ASSERT_EQ (fresh[rock].values.size(), 2314);

    for (auto& c : cases)
    {
        std::vector<int> chosen (c.before);
        chosen.push_back (c.arrangement);

        int count = 0;
        const auto shown = differences (rowsAfterChoosing (chosen), fresh[c.arrangement], count);
        EXPECT_EQ (count, 0) << c.order << ": " << shown;
    }
}
