#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "pages/VptCells.h"
#include "pages/VptProgramRig.h"
#include "pages/vptGrid.h"
#include "support/PaintedAlone.h"

// The table page paints on the message thread while the channel's program is
// replaced on another (a program change from the instrument, a host's program
// row): each paint shows one whole program, never rows of two.
TEST (VptGridThreads, PaintsOneWholeProgramWhileAnotherThreadAppliesPrograms)
{
    constexpr int channel = 6, switches = 300;
    VptProgramRig rig ({ { 11, programWithEntries (20, "Twenty") }, { 12, programWithEntries (8, "Eight") } });
    rig.select (11, channel);

    vptGrid grid (rig.controller.get());
    grid.channel = channel;
    grid.setSize (810, 540);

    std::atomic<bool> switching { true };
    std::thread programChanges ([&]
    {
        for (int i = 0; i < switches; ++i)
            rig.select (i % 2 == 0 ? 12 : 11, channel);

        switching = false;
    });

    int paints = 0, mixed = 0;

    while (switching || paints == 0)
    {
        paintedAlone (grid);
        ++paints;

        const auto rows = readVptRows (*rig.controller, channel, 0, 15);
        const int entries = rows.counts.entryCount;
        const bool whole = (entries == 20 || entries == 8)
                        && rows.texts[7][0] == "17" && rows.texts[8][0] == (entries == 20 ? "18" : "")
                        && rows.texts[14][5] == (entries == 20 ? "14" : "");
        mixed += whole ? 0 : 1;
    }

    programChanges.join();
    EXPECT_GT (paints, 0);
    EXPECT_EQ (mixed, 0);
}
