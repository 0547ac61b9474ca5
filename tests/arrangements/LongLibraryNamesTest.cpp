#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/FileMessages.h"
#include "arrangements/KeptListClaim.h"
#include "arrangements/LibraryMessages.h"
#include "arrangements/LibraryPageRig.h"
#include "core/FileNameParts.h"
#include "core/NameBeside.h"
#include "core/NumberedNames.h"
#include "core/TemporaryBeside.h"
#include "core/WriterLock.h"
#include "support/ScopedOrdinaryRights.h"

// A library file whose name is as long as its file system takes is written,
// kept for later and taken up as any other: what the page makes beside it
// (its lock, temporaries, backups, kept lists, a write's journal) takes a
// name that fits there too. A name longer than any the disk takes is told
// as that, the name told by its start and its end.
namespace
{
    class LongLibraryNamesTest : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        juce::File folder() const { return home.home().getChildFile ("long names"); }

        // The names in the folder as the file system holds them, each checked
        // to be made of whole characters.
        juce::StringArray namesInFolder() const
        {
            juce::StringArray names;
            auto* listed = ::opendir (folder().getFullPathName().toRawUTF8());

            if (listed == nullptr)
                return names;

            while (const auto* entry = ::readdir (listed))
            {
                if (std::strcmp (entry->d_name, ".") == 0 || std::strcmp (entry->d_name, "..") == 0)
                    continue;

                EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (entry->d_name, (int) std::strlen (entry->d_name)))
                    << "a character cut in two in a name beside " << entry->d_name;
                names.add (juce::String::fromUTF8 (entry->d_name));
            }

            ::closedir (listed);
            names.sort (false);
            return names;
        }

        // The names that came into the folder since it held `before`.
        juce::StringArray namesAddedTo (const juce::StringArray& before) const
        {
            juce::StringArray added;

            for (const auto& name : namesInFolder())
                if (! before.contains (name))
                    added.add (name);

            return added;
        }

        // The folder starts over, holding a library of these entries at the name.
        juce::File startOver (const juce::String& name, const juce::StringArray& entries)
        {
            leave();
            EXPECT_TRUE (folder().deleteRecursively());
            EXPECT_TRUE (folder().createDirectory());
            const auto library = folder().getChildFile (name);
            EXPECT_TRUE (replaceFileContent (library, imageOf (entries)));
            ClosedLibraryPages::takeUp (library);
            return library;
        }

        // What this process knew of the pages that closed over the library is
        // forgotten, and a page opens over it, as in another process.
        void openAnew (const juce::File& library)
        {
            leave();
            ClosedLibraryPages::takeUp (library);
            build (library);
        }
    };

    const auto twoByteLetter = juce::String::fromUTF8 ("\xc3\xa4");

    struct LongName
    {
        const char* what;
        juce::String name;
    };

    const LongName longNames[] {
        { "255 bytes",           juce::String::repeatedString ("a", 245) + ".zt6arrlib" },
        { "254 bytes",           juce::String::repeatedString ("b", 244) + ".zt6arrlib" },
        { "two-byte letters",    juce::String::repeatedString (twoByteLetter, 122) + ".zt6arrlib" },
    };

    const auto tooLongName = juce::String::repeatedString ("c", 246) + ".zt6arrlib";
}

// SAVE onto a file of the longest name lands and reads back; SAVE or LOAD of
// a name longer than the disk takes says why nothing was written or read.
TEST_F (LongLibraryNamesTest, ASaveOntoTheLongestNameLandsAndANameTooLongIsToldSo)
{
    struct Case
    {
        const char* what;
        juce::String name;
        std::function<void()> command;
        juce::String told;  // nothing for a write that lands
    };

    const auto save = [this] { press (LibClass::save); };
    const auto loadUnsaved = [this] { press (LibClass::load); answer (TextInputCont::no); };

    std::vector<Case> cases {
        { "SAVE onto 256 bytes", tooLongName, save,
          FileMessages::told (tooLongName) + " could not be written: its name is too long for its disk." },
        { "LOAD from 256 bytes", tooLongName, loadUnsaved,
          FileMessages::told (tooLongName) + " could not be read: its name is too long for its disk." },
    };

    for (const auto& longName : longNames)
        cases.push_back ({ longName.what, longName.name, save, {} });

    ASSERT_TRUE (folder().createDirectory());
    addCurrent (*page, "Saved");
    ASSERT_EQ (told(), "");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (c.name.getNumBytesAsUTF8() > NameBeside::longestName, c.told.isNotEmpty());
        const auto file = folder().getChildFile (c.name);
        chooser.answer = file;
        c.command();

        EXPECT_EQ (told(), c.told);

        if (c.told.isEmpty())
            EXPECT_EQ (namesIn (file), rowNames());
    }
}

// A page over a library of the longest name writes it; while another writer
// holds it, the page keeps its changes beside it, and the next page finds
// that list and takes it up, also where a page that claimed it ended. A list found that cannot be read whole is backed
// up, and found backed up once the same bytes come again.
TEST_F (LongLibraryNamesTest, APageOverTheLongestNameWritesItAndKeepsAndTakesUpItsChanges)
{
    const juce::MemoryBlock unreadable ("ZT6 library changes\n", 20);

    for (const auto& longName : longNames)
    {
        SCOPED_TRACE (longName.what);
        const auto library = startOver (longName.name, { "A" });
        build (library);
        EXPECT_EQ (told(), "");

        addCurrent (*page, "Added");
        EXPECT_EQ (told(), "");
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added" }));

        const auto written = namesInFolder();
        {
            const WriterLock otherWriter (library);
            ASSERT_TRUE (otherWriter.isHeld());
            addCurrent (*page, "Held");
            leave();
        }

        const auto keptLists = namesAddedTo (written);
        ASSERT_EQ (keptLists.size(), 1) << "a list kept beside the library: " << keptLists.joinIntoString (", ");
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added" })) << "nothing written while held";

        // A page claimed it and ended before it wrote the library: it stays
        // under the name it was claimed with.
        ASSERT_NE (KeptListClaim::claim (ReachedFile::reach (folder().getChildFile (keptLists[0])), ReachedFile::reach (library)),
                   nullptr);
        const auto claimedLists = namesAddedTo (written);
        ASSERT_EQ (claimedLists.size(), 1) << claimedLists.joinIntoString (", ");
        EXPECT_NE (claimedLists[0], keptLists[0]);

        openAnew (library);
        EXPECT_EQ (told(), "Changes kept while " + FileMessages::told (longName.name) + " could not be saved are in it now.");
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added", "Held" }));
        EXPECT_EQ (namesInFolder(), written) << "the list and the write's journal are gone";

        // The same bytes that cannot be read whole at the kept list's name, twice.
        juce::StringArray toldOfIt, backedUp;

        for (int time = 1; time <= 2; ++time)
        {
            ASSERT_TRUE (replaceFileContent (folder().getChildFile (keptLists[0]), unreadable));
            openAnew (library);
            toldOfIt.add (told());
            backedUp.add (namesAddedTo (written).joinIntoString (" | "));
        }

        EXPECT_TRUE (toldOfIt[0].startsWith ("A file at a name where changes to " + FileMessages::told (longName.name)
                                             + " are kept holds no changes"))
            << toldOfIt[0];
        EXPECT_TRUE (toldOfIt[0].endsWith (": it was moved to " + FileMessages::told (backedUp[0]) + ".")) << "one backup: " << backedUp[0];
        EXPECT_EQ (backedUp[1], backedUp[0]) << "backed up once for its bytes";
        EXPECT_TRUE (toldOfIt[1].endsWith (": " + FileMessages::told (backedUp[0]) + " held its bytes already, so it was removed."))
            << "the backup found again is named again: " << toldOfIt[1];

        juce::MemoryBlock bytes;
        ASSERT_TRUE (folder().getChildFile (backedUp[0]).loadFileAsData (bytes));
        EXPECT_TRUE (bytes == unreadable);
    }
}

// Two libraries whose names differ only where the names beside them are cut
// short, or one of which is shaped like a name made beside the other, share
// neither a lock nor lists: one held by another writer, with changes kept
// beside it (and claimed by a page that ended), keeps no page of the other
// from writing, and gives it none of its changes.
TEST_F (LongLibraryNamesTest, TwoLibrariesShareNoLockAndNoListsWhateverTheirNames)
{
    const auto beginning = juce::String::repeatedString ("d", 244);
    const auto hashedAlike = juce::String::repeatedString ("e", 240);
    const auto longName = juce::String::repeatedString ("f", 245) + ".zt6arrlib";

    // The name of a file a name made beside the library would be made from, were it made whole.
    const auto withoutItsMiddle = [] (const juce::String& name, const juce::String& middle)
    {
        const auto extension = FileNameParts::extensionOf (name);
        return name.dropLastCharacters (extension.length() + middle.length()) + extension;
    };

    struct Case
    {
        const char* what;
        juce::String library;
        bool claimed;   // a page claimed the list kept beside the library, and ended
        std::function<juce::String (const juce::String& list)> other;   // from the list's name beside the library
    };

    const Case cases[] {
        { "two that begin alike", beginning + "1.zt6arrlib", false,
          [&] (const juce::String&) { return beginning + "2.zt6arrlib"; } },
        // Found by a search: their 32-bit FNV-1a hashes are alike.
        { "two whose short hashes are alike", hashedAlike + "ahpfs.zt6arrlib", false,
          [&] (const juce::String&) { return hashedAlike + "a0vja.zt6arrlib"; } },
        { "one shaped like the other's kept list", longName, false,
          [&] (const juce::String& list) { return withoutItsMiddle (list, " unsaved"); } },
        { "one shaped like the other's claimed list", longName, true,
          [&] (const juce::String& list) { return withoutItsMiddle (list, " unsaved taken 1"); } },
        { "one shaped like the other's lock", longName, false,
          [&] (const juce::String&) { return WriterLock::lockFileNameFor (longName).substring (1).dropLastCharacters (5); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto library = startOver (c.library, { "A" });
        {
            const WriterLock otherWriter (library);
            ASSERT_TRUE (otherWriter.isHeld());
            build (library);
            addCurrent (*page, "Held");
            leave();
        }

        auto lists = folder().findChildFiles (juce::File::findFiles, false, "* unsaved*");
        ASSERT_EQ (lists.size(), 1);

        if (c.claimed)
        {
            ASSERT_NE (KeptListClaim::claim (ReachedFile::reach (lists[0]), ReachedFile::reach (library)), nullptr);
            lists = folder().findChildFiles (juce::File::findFiles, false, "* unsaved*");
            ASSERT_EQ (lists.size(), 1);
        }

        const auto other = folder().getChildFile (c.other (lists[0].getFileName()));
        ASSERT_NE (other, library);
        ASSERT_TRUE (replaceFileContent (other, imageOf ({ "B" })));

        const WriterLock otherWriter (library);
        ASSERT_TRUE (otherWriter.isHeld());
        openAnew (other);
        EXPECT_EQ (told(), "") << other.getFileName();
        addCurrent (*page, "Added");
        EXPECT_EQ (told(), "");
        EXPECT_EQ (namesIn (other), juce::StringArray ({ "B", "Added" }));
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A" }));
        EXPECT_TRUE (lists[0].existsAsFile()) << "the list stays for a page of its library";
        leave();
    }
}

// What an earlier version left beside a library of a long name, under names
// it cut short with a mark of 8 hex digits, is taken up by the library's
// page: lists kept or claimed, found in a listing of the folder or looked up
// by name where the folder cannot be listed, and a write of such lists it
// was killed in.
TEST_F (LongLibraryNamesTest, WhatAnEarlierVersionLeftUnderItsCutNamesIsTakenUp)
{
    const auto& name = longNames[0].name;
    const auto cut = [] (int bytes, const char* after) { return juce::String::repeatedString ("a", bytes) + "~357159ec" + after; };
    const auto kept = cut (228, " unsaved.zt6arrlib"), claimed = cut (220, " unsaved taken 1.zt6arrlib");
    const auto list = listAdding ({ "Kept" });
    const auto takenUp = "Changes kept while " + FileMessages::told (name) + " could not be saved are in it now.";

    struct Case
    {
        const char* what;
        std::vector<std::pair<juce::String, juce::MemoryBlock>> left;
        bool listable;
        juce::String told;
    };

    const Case cases[] {
        { "a list kept, in a folder listed", { { kept, list } }, true, takenUp },
        { "a list claimed by a page that ended, in a folder listed", { { claimed, list } }, true, takenUp },
        { "a list kept, in a folder looked up by name", { { kept, list } }, false, takenUp },
        { "a list claimed, in a folder looked up by name", { { claimed, list } }, false, takenUp },
        { "a write of a list, killed", { { "." + cut (235, ".writing 1"), list }, { "." + cut (237, ".writing"), imageOf ({ "A", "Kept" }) } },
          true, LibraryMessages::leftWriteEnded (name) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto library = startOver (name, { "A" });

        for (const auto& [leftName, bytes] : c.left)
            ASSERT_TRUE (replaceFileContent (folder().getChildFile (leftName), bytes));

        ASSERT_EQ (::chmod (folder().getFullPathName().toRawUTF8(), c.listable ? 0755 : 0300), 0);

        {
            const ScopedOrdinaryRights asAnyUser;
            openAnew (library);
            EXPECT_TRUE (c.told.isEmpty() || pumpMessagesUntil ([this] { return asking(); }, 30000)) << "nothing told";
            EXPECT_EQ (told(), c.told);
            leave();
        }

        ASSERT_EQ (::chmod (folder().getFullPathName().toRawUTF8(), 0755), 0);
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Kept" }));

        for (const auto& [leftName, bytes] : c.left)
            EXPECT_FALSE (folder().getChildFile (leftName).exists()) << leftName;
    }
}

// What killed writes left beside a library of a long name (the temporaries
// of the library, of a kept list, a claimed list, a backup and the write's
// journal, each a full copy of what it was writing) goes at a later write
// once old, as it does beside a library of a short name; another library's
// that begins alike, and those still young, stay.
TEST_F (LongLibraryNamesTest, TemporariesKilledWritesLeftGoAtALaterWriteOnceOld)
{
    struct Case
    {
        juce::String madeBeside;
        bool old, removed;
        const char* what;
    };

    const auto leftBefore = std::time (nullptr) - TemporaryBeside::leftAfterSeconds - 60;

    for (const auto& longName : longNames)
    {
        SCOPED_TRACE (longName.what);
        const auto& name = longName.name;
        const auto other = name.replaceSection (0, 1, "z");
        const Case cases[] {
            { name,                                                     true,  true,  "the library's" },
            { NumberedNames::nameFor (name, " unsaved", 3),             true,  true,  "a kept list's" },
            { NameBeside::within (name, {}, " unsaved taken 2"),        true,  true,  "a claimed list's" },
            { NumberedNames::nameFor (name, " backup", 1),              true,  true,  "the library's backup's" },
            { NameBeside::around (name, ".", ".writing"),               true,  true,  "the write's journal's" },
            { NumberedNames::nameFor (name, " unsaved", 4),             false, false, "young: a page may be writing it" },
            { NumberedNames::nameFor (other, " unsaved", 3),            true,  false, "another library's that begins alike" },
        };

        // Made as a killed program left them: no write of this process's has
        // looked for temporaries beside the library yet.
        const auto make = [] (const juce::File& file, const juce::MemoryBlock& bytes)
        {
            const int made = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE (made, 0) << file.getFileName();
            ASSERT_EQ (::write (made, bytes.getData(), bytes.getSize()), (ssize_t) bytes.getSize());
            ::close (made);
        };

        leave();
        ASSERT_TRUE (folder().deleteRecursively() && folder().createDirectory());
        const auto library = folder().getChildFile (name);
        ASSERT_NO_FATAL_FAILURE (make (library, imageOf ({ "A" })));
        juce::StringArray temporaries;

        for (const auto& c : cases)
        {
            const auto path = folder().getChildFile (TemporaryBeside::drawName (c.madeBeside));
            temporaries.add (path.getFileName());
            ASSERT_NO_FATAL_FAILURE (make (path, juce::MemoryBlock ("in flight", 9)));

            const struct timespec times[2] { { leftBefore, 0 }, { leftBefore, 0 } };

            if (c.old)
                ASSERT_EQ (::utimensat (AT_FDCWD, path.getFullPathName().toRawUTF8(), times, 0), 0);
        }

        build (library);
        addCurrent (*page, "B");
        EXPECT_EQ (told(), "");

        for (int i = 0; i < (int) std::size (cases); ++i)
            EXPECT_EQ (folder().getChildFile (temporaries[i]).existsAsFile(), ! cases[i].removed) << cases[i].what;
    }
}
