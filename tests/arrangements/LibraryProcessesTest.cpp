#include <gtest/gtest.h>

#include <unistd.h>

#include "arrangements/LibraryWriterRuns.h"
#include "core/FileContent.h"
#include "support/ScopedTempHome.h"

// Two processes on one home, each adding, deleting and renaming its own
// entries in the default library and writing after each change, as two
// Standalones or a host that runs each plug-in in its own process would.
// Neither loses what the other wrote, and nothing is there twice.

// Each writer reaches the library by a path of its own where the library is
// linked elsewhere (a synced folder, two users' homes): a link in each of two
// folders, one absolute, one relative.
TEST (LibraryProcesses, TwoProcessesChangingTheDefaultLibraryAtOnceLoseNothing)
{
    struct Case { const char* what; int changes; int pauseMilliseconds; bool throughLinks; };
    const Case cases[] {
        { "back to back",                        150, 0,  false },
        { "some milliseconds apart",             40,  10, false },
        { "back to back, through two links",     150, 0,  true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedTempHome home;
        const auto file = c.throughLinks ? home.home().getChildFile ("synced/L.zt6arrlib") : home.pluginFile ("Lib.zt6arrlib");
        const juce::StringArray startNames { "E1", "H1", "R1" };
        LibraryFile start;
        for (const auto& name : startNames)
            start.addEntry (name, juce::MemoryBlock (327, true));
        ASSERT_TRUE (start.writeLibraryFile (file));

        juce::File paths[] { file, file };

        if (c.throughLinks)
        {
            const juce::String named[] { file.getFullPathName(), "../synced/L.zt6arrlib" };

            for (int i = 0; i < 2; ++i)
            {
                paths[i] = home.home().getChildFile (i == 0 ? "a" : "b").getChildFile ("Lib.zt6arrlib");
                ASSERT_TRUE (paths[i].getParentDirectory().createDirectory());
                ASSERT_EQ (::symlink (named[i].toRawUTF8(), paths[i].getFullPathName().toRawUTF8()), 0);
            }
        }

        std::vector<LibraryWriterRuns::Run> runs;
        ASSERT_TRUE (LibraryWriterRuns::runAtOnce ({ { paths[0], "A", c.changes }, { paths[1], "B", c.changes } },
                                                   c.pauseMilliseconds, home.home().getChildFile ("go"), runs));
        LibraryWriterRuns::expectEveryEntryOnce (file, startNames, runs);

        for (const auto& path : paths)
            EXPECT_TRUE (path.isSymbolicLink() == c.throughLinks) << "a link stays a link";
    }
}
