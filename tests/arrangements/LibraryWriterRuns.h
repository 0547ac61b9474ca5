#pragma once

#include <gtest/gtest.h>

#include "arrangements/LibraryFile.h"
#include "support/ChildAsUser.h"

// Other instances on the default library, each a process of its own (the
// writer program, tests/arrangements/writer), started together: each adds,
// deletes and renames its own entries and writes after each change, as a
// Standalone or a host that runs each plug-in in its own process would.
namespace LibraryWriterRuns
{
    struct Start
    {
        juce::File path;                   // the library, as this writer names it
        juce::String tag;                  // what its entries' names begin with
        int changes;
        std::optional<UserIdentity> as;    // another user, or the one running the test
    };

    struct Run
    {
        juce::StringArray kept;   // the names the writer's entries have at its end
        int failedWrites = -1;    // each made again with a later write
        juce::String output;
    };

    inline juce::StringArray sorted (juce::StringArray names)
    {
        names.sort (false);
        return names;
    }

    inline juce::StringArray namesIn (const juce::File& file)
    {
        LibraryFile library;
        EXPECT_EQ (library.readLibraryFile (file), LibraryRead::whole) << file.getFullPathName();
        juce::StringArray names;
        for (int i = 0; i < library.entries.size(); ++i)
            names.add (library.entryName (i));
        return names;
    }

    // Runs the writers at once (each waits for the others to be started) and
    // reads what each kept: whether each ended well and told it, which fails
    // the test where one did not.
    inline bool runAtOnce (const std::vector<Start>& starts, int pauseMilliseconds, const juce::File& go,
                           std::vector<Run>& runs)
    {
        std::vector<std::unique_ptr<ChildAsUser>> writers;

        for (size_t i = 0; i < starts.size(); ++i)
        {
            const auto& start = starts[i];
            writers.push_back (std::make_unique<ChildAsUser> (
                juce::StringArray { ZT6_LIBRARY_WRITER, start.path.getFullPathName(), start.tag, juce::String (start.changes),
                                    juce::String ((int) i + 1), juce::String (pauseMilliseconds), go.getFullPathName() },
                start.as));

            if (! writers.back()->started())
            {
                ADD_FAILURE() << "the writer " << start.tag << " could not be started";
                return false;
            }
        }

        if (! go.create())
        {
            ADD_FAILURE() << "the writers could not be let go: " << go.getFullPathName();
            return false;
        }

        runs.assign (starts.size(), {});
        bool endedWell = true;

        for (size_t i = 0; i < starts.size(); ++i)
        {
            auto& run = runs[i];
            const auto exitCode = writers[i]->finish (120000);
            run.output = writers[i]->output();
            EXPECT_EQ (exitCode, 0) << starts[i].tag << ": " << run.output;

            for (const auto& line : juce::StringArray::fromLines (run.output.trim()))
            {
                if (line.startsWith ("failed "))
                    run.failedWrites = line.fromFirstOccurrenceOf (" ", false, false).getIntValue();
                else if (line.startsWith (starts[i].tag + "-"))
                    run.kept.add (line);
            }

            EXPECT_GE (run.failedWrites, 0) << starts[i].tag << ": " << run.output;
            endedWell = endedWell && exitCode == 0 && run.failedWrites >= 0;
        }

        return endedWell;
    }

    // Every entry the library started with or a writer kept is there once,
    // and no other: nothing lost, nothing deleted brought back.
    inline void expectEveryEntryOnce (const juce::File& file, juce::StringArray expected, const std::vector<Run>& runs)
    {
        juce::String failed;

        for (const auto& run : runs)
        {
            expected.addArray (run.kept);
            failed << " " << run.failedWrites;
            EXPECT_FALSE (run.kept.isEmpty()) << "each writer kept entries";
        }

        const auto found = namesIn (file);
        juce::StringArray lost, unexpected;

        for (const auto& name : expected)
            if (! found.contains (name))
                lost.add (name);

        for (const auto& name : found)
            if (! expected.contains (name))
                unexpected.add (name);

        EXPECT_EQ (sorted (found).joinIntoString (","), sorted (expected).joinIntoString (","))
            << lost.size() << " of " << expected.size() << " entries lost (" << lost.joinIntoString (", ") << "), "
            << unexpected.size() << " there that should not be ("
            << unexpected.joinIntoString (", ") << "); writes that failed and were made again:" << failed;
    }
}
