/*
 * Tests how two instances sharing one default library keep each other's changes. A table of cases
 * checks mergedLibraryEntries, which takes a base list and the lists each side made from it and
 * must give each side's changes once. Scripted steps, then random ones, run DefaultLibrary writes
 * while the file is changed by another instance or a write fails under a size cap; the file and
 * the list must end up holding the same entries, each once. The helpers in the unnamed namespace
 * turn name lists into entries, file images and back, so every case reads as names.
 */
#include <gtest/gtest.h>

#include <functional>

#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryMerge.h"
#include "arrangements/OwnEntryChanges.h"
#include "core/FileContent.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedTempHome.h"

// Two instances share one default library file: each page's changes are
// merged into what the other wrote, and no entry is lost or added twice,
// also when a write fails on the way or the page itself wrote the file.
namespace
{
    using Entries = juce::OwnedArray<juce::MemoryBlock>;

    // The arrangement follows the name's first letter: "B2" is "B" renamed.
    juce::MemoryBlock entry (const juce::String& name)
    {
        // 327 bytes of the first letter's code, so "B" and "B2" hold the same arrangement and only
        // their names differ, as a rename does.
        juce::MemoryBlock data (327);
        data.fillWith ((juce::uint8) name[0]);
        return LibraryEntry::make (name, data);
    }

    Entries entriesNamed (const juce::StringArray& names)
    {
        Entries entries;
        for (auto& name : names)
            entries.add (new juce::MemoryBlock (entry (name)));
        return entries;
    }

    juce::StringArray namesOf (const Entries& entries)
    {
        juce::StringArray names;
        for (auto* e : entries)
            names.add (LibraryEntry::nameOf (*e));
        return names;
    }

    juce::MemoryBlock imageOf (const juce::StringArray& names)
    {
        LibraryFile library;
        for (auto& name : names)
            library.entries.add (new juce::MemoryBlock (entry (name)));
        return library.image();
    }

    // The read's result is not checked; the names come from whatever entries the read left in the
    // list.
    juce::StringArray namesIn (const juce::File& file)
    {
        LibraryFile library;
        library.readLibraryFile (file);
        return namesOf (library.entries);
    }
}

TEST (LibraryMerge, EachSidesChangesAreMadeOnceOnTopOfTheOther)
{
    struct Case
    {
        const char* what;
        juce::StringArray base, ours, theirs, merged;
    };

    // Each row is base, ours, theirs, then the result. For example, base A B, ours A B2 (B
    // renamed, same data) and theirs A B C give A B2 C: their add stays and our rename replaces B.
    // When both rename A, to A1 and A2, neither wins: their A2 stays in place and our A1 follows.
    // Base B, ours B2 and theirs B B2 give only B2, since their added B2 equals our rename.
    const Case cases[] {
        { "both sides delete the same one", { "A", "B", "C" }, { "A", "C" },      { "A", "C" },           { "A", "C" } },
        { "each side deletes another one",  { "A", "B", "C" }, { "B", "C" },      { "A", "B" },           { "B" } },
        { "one of two equal entries goes",  { "A", "A", "B" }, { "A", "B" },      { "A", "A", "B", "C" }, { "A", "B", "C" } },
        { "equal entries on both sides",    { "A", "A" },      { "A", "A", "X" }, { "A", "A", "Y" },      { "A", "A", "Y", "X" } },
        { "a rename, the other adds",       { "A", "B" },      { "A", "B2" },     { "A", "B", "C" },      { "A", "B2", "C" } },
        { "a rename, the other adds before",{ "A", "B", "C" }, { "A", "B2", "C" },{ "X", "A", "B", "C" }, { "X", "A", "B2", "C" } },
        { "a rename of one of two equal",   { "A", "A", "B" }, { "A", "A1", "B" },{ "A", "A", "B", "C" }, { "A1", "A", "B", "C" } },
        { "a rename the other deleted",     { "A", "B" },      { "A", "B2" },     { "A" },                { "A", "B2" } },
        { "both rename the same entry",     { "A" },           { "A1" },          { "A2" },               { "A2", "A1" } },
        { "both rename it alike",           { "A", "B" },      { "A1", "B" },     { "A1", "B" },          { "A1", "B" } },
        { "both rename one of two alike",   { "A", "A" },      { "A1", "A" },     { "A1", "A" },          { "A1", "A" } },
        { "a rename here, an add alike",    { "B" },           { "B2" },          { "B", "B2" },          { "B2" } },
        { "both add the same entry",        { "A" },           { "A", "X" },      { "A", "X" },           { "A", "X" } },
        { "both delete one of two equal",   { "A", "A" },      { "A" },           { "A" },                { "A" } },
        { "nothing changed here",           { "A" },           { "A" },           { "A", "B" },           { "A", "B" } },
    };

    // Arguments go base, ours, theirs; the expected order is the one in the last column.
    for (const auto& c : cases)
        EXPECT_EQ (namesOf (mergedLibraryEntries (entriesNamed (c.base), entriesNamed (c.ours), entriesNamed (c.theirs))),
                   c.merged) << c.what;
}

// One page's DefaultLibrary and its list, with another instance writing the
// same file in between; each step as the page takes it.
TEST (LibraryMerge, TheDefaultFileHoldsEachEntryOnceAfterFailedWritesAndOwnSaves)
{
    struct Step
    {
        const char* what;
        std::function<void (DefaultLibrary&, LibraryFile&, const juce::File&)> run;
    };

    const auto add = [] (const char* name) {
        return Step { name, [name] (DefaultLibrary& d, LibraryFile& list, const juce::File&) {
            // A zero-filled block of 327 bytes, so entries added in these steps differ only by
            // name.
            list.addEntry (name, juce::MemoryBlock (327, true));
            d.write (list);
        } };
    };
    const auto addOnAFullDisk = [] (const char* name) {
        return Step { name, [name] (DefaultLibrary& d, LibraryFile& list, const juce::File&) {
            // The size cap stands for a full disk while it lives; an image with a 327-byte entry
            // cannot fit in 100 bytes, so the write must report failure.
            ScopedFileSizeLimit fullDisk (100);
            list.addEntry (name, juce::MemoryBlock (327, true));
            EXPECT_FALSE (d.write (list).ok) << "the disk was full";
        } };
    };
    const auto otherInstanceAdds = [] (const char* name) {
        return Step { "another instance adds", [name] (DefaultLibrary&, LibraryFile&, const juce::File& file) {
            // The other instance reads and writes the file itself, not through the page's
            // DefaultLibrary, which must still find and merge the change on its next write.
            LibraryFile theirs;
            theirs.readLibraryFile (file);
            theirs.addEntry (name, juce::MemoryBlock (327, true));
            ASSERT_TRUE (theirs.writeLibraryFile (file));
        } };
    };
    // The page's SAVE onto the default file is one of its own writes.
    const Step saveOntoTheDefaultFile { "SAVE onto the default file", [] (DefaultLibrary& d, LibraryFile& list, const juce::File&) {
        EXPECT_TRUE (d.write (list).ok);
    } };

    struct Case
    {
        const char* what;
        std::vector<Step> steps;
        juce::StringArray inFile;
    };

    // Traced, the first case: the file holds E; the other instance makes it E B; X fails, so the
    // list is E X while the file still holds E B; the write with Y merges both into E B X Y, and
    // the list takes that too.
    const Case cases[] {
        { "a merge, then a failed write, then one with room",
          { otherInstanceAdds ("B"), addOnAFullDisk ("X"), add ("Y") },                     { "E", "B", "X", "Y" } },
        { "two failed writes after a merge",
          { otherInstanceAdds ("B"), addOnAFullDisk ("X"), addOnAFullDisk ("Y"), add ("Z") }, { "E", "B", "X", "Y", "Z" } },
        { "a failed write, a SAVE onto the default file, an add",
          { addOnAFullDisk ("X"), saveOntoTheDefaultFile, add ("Y") },                       { "E", "X", "Y" } },
        { "a SAVE onto the default file, then another instance adds",
          { addOnAFullDisk ("X"), saveOntoTheDefaultFile, otherInstanceAdds ("B"), add ("Y") }, { "E", "X", "B", "Y" } },
        { "another instance adds, then a SAVE onto the default file",
          { add ("X"), otherInstanceAdds ("B"), saveOntoTheDefaultFile, add ("Y") },             { "E", "X", "B", "Y" } },
    };

    for (const auto& c : cases)
    {
        ScopedTempHome home;
        const auto file = home.home().getChildFile ("Lib.zt6arrlib");
        // Seeded before DefaultLibrary exists, and its first read must be whole, so each case
        // starts from a file the page fully knows.
        ASSERT_TRUE (replaceFileContent (file, imageOf ({ "E" })));

        DefaultLibrary defaultLibrary (file);
        LibraryFile list;
        ASSERT_EQ (defaultLibrary.read (list), LibraryRead::whole);

        for (const auto& step : c.steps)
            step.run (defaultLibrary, list, file);

        EXPECT_EQ (namesIn (file), c.inFile) << c.what;
        EXPECT_EQ (namesOf (list.entries), c.inFile) << c.what << ": the list shows what the file holds";
    }
}

// Two pages' changes in random order, with writes that fail on a full disk
// in between and are made again with a later change: in the end the file
// holds every entry added and not deleted, under its last name, once, and
// both lists show it.
TEST (LibraryMerge, RandomInterleavingsWithFailedWritesLoseNothing)
{
    // Twenty fixed seeds, so a failing interleaving comes back the same on every run.
    for (juce::int64 seed = 1; seed <= 20; ++seed)
    {
        SCOPED_TRACE ("seed " + juce::String (seed));
        ScopedTempHome home;
        const auto file = home.home().getChildFile ("Lib.zt6arrlib");
        ASSERT_TRUE (replaceFileContent (file, imageOf ({ "E" })));

        struct Side
        {
            DefaultLibrary defaultLibrary;
            LibraryFile list;
            OwnEntryChanges own;
        };

        // Both sides wrap the same file, each with its own DefaultLibrary, list and
        // OwnEntryChanges, started with a different name and seed.
        Side sides[] { { DefaultLibrary (file), {}, OwnEntryChanges ("A", seed) },
                       { DefaultLibrary (file), {}, OwnEntryChanges ("B", seed + 100) } };

        for (auto& side : sides)
            ASSERT_EQ (side.defaultLibrary.read (side.list), LibraryRead::whole);

        juce::Random random (seed);

        for (int step = 0; step < 60; ++step)
        {
            auto& side = sides[random.nextInt (2)];
            ASSERT_TRUE (side.own.makeOne (side.list)) << "an entry of its own went from its list";

            // A full disk fails the write, unless the file holds the list already.
            if (random.nextInt (5) == 0)
            {
                ScopedFileSizeLimit fullDisk (100);
                // The result is not checked: under the cap a write may fail or may have nothing to
                // add.
                side.defaultLibrary.write (side.list);
            }
            else
            {
                EXPECT_TRUE (side.defaultLibrary.write (side.list).ok);
            }
        }

        // Side A, then B, then A again: B's write merges A's last changes, and A's second write
        // takes B's back, so both lists can match the file.
        for (auto* side : { &sides[0], &sides[1], &sides[0] })
            ASSERT_TRUE (side->defaultLibrary.write (side->list).ok);

        juce::StringArray expected { "E" };
        expected.addArray (sides[0].own.names);
        expected.addArray (sides[1].own.names);
        // Sorted alike on both sides, so only which names are present, and how often, is compared,
        // not their order.
        expected.sort (false);

        for (auto names : { namesIn (file), namesOf (sides[0].list.entries), namesOf (sides[1].list.entries) })
        {
            names.sort (false);
            EXPECT_EQ (names, expected);
        }

        // Every read was whole, so no write had cause to make a backup.
        EXPECT_TRUE (home.home().findChildFiles (juce::File::findFiles, false, "*backup*").isEmpty()) << "nothing to back up";
    }
}
