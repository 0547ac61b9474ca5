#include <gtest/gtest.h>

#include <unistd.h>

#include "arrangements/LibraryFile.h"
#include "core/FileContent.h"
#include "support/ScopedTempHome.h"

// Two processes on one home, each adding, deleting and renaming its own
// entries in the default library and writing after each change, as two
// Standalones or a host that runs each plug-in in its own process would.
// Neither loses what the other wrote, and nothing is there twice.
namespace
{
    struct WriterRun
    {
        juce::StringArray kept;   // the names the writer's entries have at its end
        int failedWrites = -1;
        juce::String output;
    };

    juce::StringArray sorted (juce::StringArray names)
    {
        names.sort (false);
        return names;
    }
}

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
        LibraryFile start;
        for (const char* name : { "E1", "H1", "R1" })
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

        const char* tags[] { "A", "B" };
        const auto go = home.home().getChildFile ("go");
        juce::ChildProcess writers[2];

        for (int i = 0; i < 2; ++i)
            ASSERT_TRUE (writers[i].start (juce::StringArray { ZT6_LIBRARY_WRITER, paths[i].getFullPathName(), tags[i],
                                                               juce::String (c.changes), juce::String (i + 1),
                                                               juce::String (c.pauseMilliseconds), go.getFullPathName() },
                                           juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr));

        ASSERT_TRUE (go.create());

        WriterRun runs[2];

        for (int i = 0; i < 2; ++i)
        {
            runs[i].output = writers[i].readAllProcessOutput();
            ASSERT_TRUE (writers[i].waitForProcessToFinish (120000));
            ASSERT_EQ (writers[i].getExitCode(), 0u) << runs[i].output;

            for (const auto& line : juce::StringArray::fromLines (runs[i].output.trim()))
            {
                if (line.startsWith ("failed "))
                    runs[i].failedWrites = line.fromFirstOccurrenceOf (" ", false, false).getIntValue();
                else if (line.startsWith (juce::String (tags[i]) + "-"))
                    runs[i].kept.add (line);
            }

            ASSERT_GE (runs[i].failedWrites, 0) << runs[i].output;
        }

        juce::StringArray expected { "E1", "H1", "R1" };
        expected.addArray (runs[0].kept);
        expected.addArray (runs[1].kept);

        LibraryFile result;
        ASSERT_EQ (result.readLibraryFile (file), LibraryRead::whole);
        juce::StringArray found;
        for (int i = 0; i < result.entries.size(); ++i)
            found.add (result.entryName (i));

        EXPECT_EQ (sorted (found), sorted (expected))
            << "every entry added and not deleted is there once; writes that failed and were made again: "
            << runs[0].failedWrites << " and " << runs[1].failedWrites;
        EXPECT_FALSE (runs[0].kept.isEmpty() || runs[1].kept.isEmpty()) << "each writer kept entries";

        for (const auto& path : paths)
            EXPECT_TRUE (path.isSymbolicLink() == c.throughLinks) << "a link stays a link";
    }
}
