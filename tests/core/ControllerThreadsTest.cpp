#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "core/MidiCntrState.h"
#include "support/ScopedTempHome.h"

namespace
{
    void expectSameTable (const MidiCntrState& a, const MidiCntrState& b)
    {
        EXPECT_EQ (a.paramIndexInGroup, b.paramIndexInGroup);
        EXPECT_EQ (a.paramKind, b.paramKind);
        EXPECT_EQ (a.paramNumber, b.paramNumber);
        EXPECT_EQ (a.paramGroup, b.paramGroup);
        EXPECT_EQ (a.paramChannel, b.paramChannel);
        EXPECT_EQ (a.paramMin, b.paramMin);
        EXPECT_EQ (a.paramMax, b.paramMax);
        EXPECT_EQ (a.paramFormat, b.paramFormat);
        ASSERT_EQ (a.paramValue.size(), b.paramValue.size());
        ASSERT_EQ (a.paramNameCode.size(), b.paramNameCode.size());

        for (int row = 0; row < a.paramValue.size(); ++row)
        {
            EXPECT_EQ (a.paramValue[row], b.paramValue[row]) << "row " << row;
            EXPECT_EQ (a.paramNameCode[row], b.paramNameCode[row]) << "row " << row;
        }

        EXPECT_TRUE (std::equal (std::begin (a.panelControlRows), std::end (a.panelControlRows), b.panelControlRows));
    }
}

// Hosts create instances on threads of their own, sometimes two at once. The
// parameter table's columns are shared by the instances of a process; when
// two instances are the first, both must still get them whole, and later
// instances the same.
TEST (ControllerThreads, TwoControllersBuiltOnTwoThreadsAtOnceHoldTheWholeTable)
{
    ScopedTempHome home;
    std::unique_ptr<MidiCntrState> built[2];
    std::atomic<int> waiting { 2 };

    const auto build = [&] (int i)
    {
        --waiting;

        while (waiting.load() > 0)
            std::this_thread::yield();

        built[i] = std::make_unique<MidiCntrState>();
    };

    std::thread first (build, 0), second (build, 1);
    first.join();
    second.join();

    ASSERT_EQ (built[0]->paramValue.size(), 2314);
    EXPECT_EQ (built[0]->paramNameCode[0], "216");
    EXPECT_EQ (built[0]->paramNameCode[2313], "408");
    EXPECT_EQ (built[0]->paramKind[2313], 23);
    EXPECT_EQ (built[0]->paramMax[2313], 127);
    expectSameTable (*built[0], *built[1]);

    MidiCntrState later;
    expectSameTable (*built[0], later);
}
