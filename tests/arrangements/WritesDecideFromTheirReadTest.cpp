#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "arrangements/UnsavedListsRig.h"
#include "core/NumberedNames.h"
#include "core/SameBytes.h"
#include "support/FileCallPause.h"
#include "support/ScopedOpenFilesLimit.h"

// A library is replaced only by what a write read whole under the lock:
// neither a read that failed as the page opened, nor what another member
// leaves beside the library or at the name of a write's journal leads a
// write to put the page's list in the library's place; what another member
// leaves costs a page a few bytes read for each file, however large.
namespace
{
    class WritesDecideFromTheirRead : public UnsavedListsRig
    {
    protected:
        const juce::StringArray shared { "S1", "S2", "S3" };

        void SetUp() override
        {
            leave();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf (shared)));
        }

        // Names as a message or a failure shows them.
        static juce::String listed (const juce::StringArray& names) { return names.joinIntoString (", "); }

        juce::String sharedWith (const juce::StringArray& added) const
        {
            auto names = shared;
            names.addArray (added);
            return listed (names);
        }

        static juce::File backupOfTheLibrary() { return backupFile(); }

        static juce::File beside (const juce::String& name) { return getLibraryFile().getSiblingFile (name); }

        static void makeFile (const juce::File& file, const juce::MemoryBlock& bytes)
        {
            ASSERT_TRUE (replaceFileContent (file, bytes)) << file.getFileName();
        }

        static juce::MemoryBlock randomBytes (int count, int seed)
        {
            juce::MemoryBlock bytes ((size_t) count);
            juce::Random random (seed);

            for (size_t i = 0; i < bytes.getSize(); ++i)
                bytes[i] = (char) random.nextInt (256);

            return bytes;
        }

        // The entries the library holds with the changes of every list kept
        // beside it made in them: what the user's pages show once those are
        // taken up.
        static juce::StringArray namesWithKeptChanges()
        {
            LibraryFile library;
            EXPECT_EQ (library.readLibraryFile (getLibraryFile()), LibraryRead::whole);

            for (const auto& list : keptListsFound())
            {
                juce::MemoryBlock bytes;
                EXPECT_EQ (OpenedFile (list).readAll (bytes, KeptList::largestFile), FileRead::whole);

                if (const auto changes = KeptList::changesIn (bytes))
                    KeptList::makeIn (library, *changes);
            }

            juce::StringArray names;

            for (int i = 0; i < library.entries.size(); ++i)
                names.add (library.entryName (i));

            names.sort (false);
            return names;
        }
    };
}

// A network share that stopped answering, a failing disk, a removed disk:
// the library is not read as the page opens. The page says so, and the next
// ADD, which reads it whole, adds the entry to the entries it holds.
TEST_F (WritesDecideFromTheirRead, AnOpeningThatCouldNotReadTheLibraryLeavesItsEntriesToTheNextWrite)
{
    struct Case
    {
        int error;
        const char* what;
    };

    const Case cases[] {
        { EIO,       "a failing disk" },
        { ETIMEDOUT, "a network share that stopped answering" },
        { ENOTCONN,  "a file system whose server went" },
        { ENOMEDIUM, "a removed disk" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf (shared)));
        {
            const FileCallPause::ReadsFail failing (c.error, 1);
            build();
            ASSERT_EQ (failing.failed(), 1);
        }

        EXPECT_TRUE (told().startsWith ("Lib.zt6arrlib could not be read: "));
        addCurrent (*page, "X");
        EXPECT_EQ (told(), "");

        EXPECT_EQ (listed (namesIn (getLibraryFile())), sharedWith ({ "X" }));
        EXPECT_EQ (listed (rowNames()), sharedWith ({ "X" })) << "the page shows what the library holds now";
        EXPECT_FALSE (backupOfTheLibrary().exists()) << "nothing of the library was put aside";
    }
}

// The page read the library whole; the read of its write fails. The library
// is left as it is, and the change is kept beside it until the next write
// reads it whole.
TEST_F (WritesDecideFromTheirRead, AWriteThatCouldNotReadTheLibraryLeavesItAsItIsAndKeepsTheChange)
{
    build();
    EXPECT_EQ (told(), "");
    const auto before = defaultFileBytes();
    {
        const FileCallPause::ReadsFail failing (EIO, 1);
        addCurrent (*page, "X");
        ASSERT_EQ (failing.failed(), 1);
    }

    EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: it could not be read (the disk failed while it was "
                       "read), so it was left as it is. Your changes are kept beside it until they can be saved to it.");
    EXPECT_EQ (defaultFileBytes(), before);
    EXPECT_FALSE (backupOfTheLibrary().exists());
    EXPECT_EQ (keptListsFound().size(), 1u);

    addCurrent (*page, "Y");
    EXPECT_EQ (told(), takenUp());
    EXPECT_EQ (listed (namesIn (getLibraryFile())), sharedWith ({ "X", "Y" }));
    EXPECT_TRUE (keptListsFound().empty());
}

// Another member made files at the names of kept lists, more than the
// program may hold open beside what the host holds. The page reads the
// library all the same, and its ADD adds to the entries the library holds.
TEST_F (WritesDecideFromTheirRead, JunkAtKeptListNamesBeyondTheOpenFilesAllowedReplacesNothing)
{
    constexpr int files = 600;

    for (int number = 1; number <= files; ++number)
        makeFile (beside (NumberedNames::nameFor ("Lib.zt6arrlib", " unsaved", number)), randomBytes (1, number));

    juce::String toldThen;
    {
        const ScopedOpenFilesLimit hostHoldsTheRest (200);
        ASSERT_TRUE (hostHoldsTheRest.isLimited());

        build();
        toldThen = told();
        EXPECT_EQ (listed (rowNames()), listed (shared));
        addCurrent (*page, "X");
        EXPECT_EQ (told(), "");
        leave();
    }

    EXPECT_TRUE (toldThen.startsWith (juce::String (files) + " files at names where changes to Lib.zt6arrlib are kept hold no changes"))
        << toldThen;
    EXPECT_EQ (listed (namesIn (getLibraryFile())), sharedWith ({ "X" }));
    EXPECT_FALSE (backupOfTheLibrary().exists());
}

// Another member put a file of their own at the name a write keeps the
// library under as it is to be, beside a list that seems to go with a write
// (it adds K1 and deletes S1). That file is left as it is, the list is
// taken up as a list, and no entry is lost: S2, S3, K1 and the page's ADD
// are in the library or in a list kept beside it.
TEST_F (WritesDecideFromTheirRead, WhatIsNoWritesJournalAtItsNameIsLeftAsItIsAndTheListBesideItIsTakenUp)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock bytes;
    };

    const Case cases[] {
        { "an empty file", {} },
        { "one random byte", randomBytes (1, 1) },
        { "300 random bytes", randomBytes (300, 2) },
        { "a library that lacks what the list adds", imageOf ({ "S2" }) },
    };

    LibraryFile removedAndAdded;
    removedAndAdded.takeImage (imageOf ({ "S1" }));
    KeptList::Changes changes;
    changes.removed.swapWith (removedAndAdded.entries);
    removedAndAdded.takeImage (imageOf ({ "K1" }));
    changes.added.swapWith (removedAndAdded.entries);
    const auto list = KeptList::imageOf (changes);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        getLibraryFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf (shared)));
        const auto journal = beside (".Lib.zt6arrlib.writing");
        makeFile (journal, c.bytes);
        makeFile (beside (".Lib.zt6arrlib.writing 1"), list);

        build();
        juce::StringArray toldThen { told() };
        settle();
        toldThen.add (told());
        addCurrent (*page, "X");
        toldThen.add (told());
        leave();

        juce::MemoryBlock journalNow;
        ASSERT_EQ (OpenedFile (journal).readAll (journalNow, LibraryFile::largestFile), FileRead::whole);
        EXPECT_TRUE (sameBytes (journalNow, c.bytes)) << "left as it is";
        EXPECT_TRUE (toldThen.joinIntoString (" ").contains ("the name of its writes' journal, .Lib.zt6arrlib.writing, is no journal "
                                                             "of theirs"))
            << toldThen.joinIntoString ("\n");

        EXPECT_EQ (listed (namesWithKeptChanges()), "K1, S2, S3, X");
        const auto inTheLibrary = namesIn (getLibraryFile());
        EXPECT_TRUE (inTheLibrary.contains ("S2") && inTheLibrary.contains ("S3")) << listed (inTheLibrary);
        EXPECT_FALSE (backupOfTheLibrary().exists());
    }
}

// Twenty files of 32 MiB each that hold nothing (sparse: they cost their
// maker no disk) at kept lists' names: each costs an opening a few bytes
// read, and is moved to a backup. Made again, with bytes of their maker's
// in the middle this time that no end shows, they are moved to backups of
// their own: none is taken for a backup it only begins and ends like.
TEST_F (WritesDecideFromTheirRead, LargeJunkAtKeptListNamesIsJudgedByItsFirstBytesAndNeverTakenForAnother)
{
    constexpr int files = 20;
    constexpr off_t size = 32 << 20, middle = size / 2;
    const juce::String inTheMiddle ("the maker's own bytes");

    const auto makeJunk = [&] (bool withMiddle)
    {
        for (int number = 1; number <= files; ++number)
        {
            const auto name = beside (NumberedNames::nameFor ("Lib.zt6arrlib", " unsaved", number));
            const int made = ::open (name.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            ASSERT_GE (made, 0) << name.getFileName();
            ASSERT_EQ (::ftruncate (made, size), 0);

            if (withMiddle)
                ASSERT_EQ (::pwrite (made, inTheMiddle.toRawUTF8(), inTheMiddle.length(), middle), (ssize_t) inTheMiddle.length());

            ::close (made);
        }
    };

    // The backups beside the library that hold the maker's bytes in the middle.
    const auto backupsHoldingTheMiddle = [&]
    {
        int holding = 0;

        for (const auto& backup : getLibraryFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "Lib unsaved backup*"))
        {
            juce::FileInputStream in (backup);
            juce::MemoryBlock bytes;
            holding += in.setPosition (middle) && in.readIntoMemoryBlock (bytes, inTheMiddle.length()) == (size_t) inTheMiddle.length()
                           && bytes.toString() == inTheMiddle ? 1 : 0;
        }

        return holding;
    };

    for (const bool again : { false, true })
    {
        SCOPED_TRACE (again ? "made again" : "made first");
        leave();
        makeJunk (again);
        long long bytesRead = 0;
        {
            const FileCallPause::BytesReadCounted counted;
            build();
            bytesRead = counted.count();
        }

        const auto toldThen = told();
        EXPECT_TRUE (toldThen.startsWith (juce::String (files) + " files at names where changes to Lib.zt6arrlib are kept hold no changes"));
        EXPECT_TRUE (toldThen.contains ("they were moved to")) << toldThen;
        EXPECT_EQ (listed (rowNames()), listed (shared));
        EXPECT_LT (bytesRead, (long long) files * 64 * 1024) << "read of the junk beyond its first and last bytes";
        EXPECT_EQ (backupsHoldingTheMiddle(), again ? files : 0) << "the maker's bytes are kept";
    }
}

// Another member keeps a sparse 16 MiB file at the name of the writes'
// journal, with no list beside it: no write of the page's takes it for the
// journal of a write to end, and none reads it beyond what its size tells.
TEST_F (WritesDecideFromTheirRead, AFileAtTheJournalsNameWithNoListBesideItIsNotReadAtEachWrite)
{
    const auto journal = beside (".Lib.zt6arrlib.writing");
    {
        juce::FileOutputStream out (journal);
        ASSERT_TRUE (out.openedOk());
    }
    ASSERT_EQ (::truncate (journal.getFullPathName().toRawUTF8(), LibraryFile::largestFile), 0);

    build();
    told();
    long long bytesRead = 0;
    {
        const FileCallPause::BytesReadCounted counted;

        for (const auto* name : { "X", "Y", "Z" })
        {
            addCurrent (*page, name);
            told();
        }

        bytesRead = counted.count();
    }

    EXPECT_LT (bytesRead, (long long) LibraryFile::largestFile) << "the file at the journal's name read at a write";
    EXPECT_EQ (journal.getSize(), (juce::int64) LibraryFile::largestFile) << "left as it is";
    EXPECT_EQ (listed (namesIn (getLibraryFile())), sharedWith ({ "X", "Y", "Z" }));
}

// Two lists another member left beside the library, each adding ten entries
// of a megabyte: the page takes up what the library can hold and leaves the
// rest as it is, saying so, so that no write makes a library the plug-in
// would not read back. The next page reads it whole, and its ADD adds to it.
TEST_F (WritesDecideFromTheirRead, ListsThatWouldMakeTheLibraryLargerThanItsReadersAreLeftAsTheyAre)
{
    const auto listOfLargeEntries = [] (const juce::String& prefix)
    {
        LibraryFile added;

        for (int number = 1; number <= 10; ++number)
        {
            juce::MemoryBlock data ((size_t) (LibraryFile::largestEntry - 1000));
            data.fillWith ((juce::uint8) number);
            added.addEntry (prefix + juce::String (number), data);
        }

        KeptList::Changes changes;
        changes.added.swapWith (added.entries);
        return KeptList::imageOf (changes);
    };

    makeFile (beside ("Lib unsaved.zt6arrlib"), listOfLargeEntries ("First "));
    makeFile (beside ("Lib unsaved(2).zt6arrlib"), listOfLargeEntries ("Second "));

    build();
    EXPECT_TRUE (told().contains ("A list of changes kept beside Lib.zt6arrlib would make it larger than the plug-in reads it back: "
                                  "it was left as it is, for a page to take up once the library has room for it."));
    EXPECT_EQ (keptListsFound().size(), 1u);
    EXPECT_EQ (keptListsFound().front().path().getFileName(), "Lib unsaved.zt6arrlib") << "under a kept list's name again";
    LibraryFile written;
    EXPECT_EQ (written.readLibraryFile (getLibraryFile()), LibraryRead::whole);
    EXPECT_EQ (written.entries.size(), shared.size() + 10);

    newProcess();
    build();
    told();
    addCurrent (*page, "X");
    told();
    const auto names = namesIn (getLibraryFile());
    EXPECT_TRUE (names.contains ("S1") && names.contains ("First 10") && names.contains ("X")) << listed (names);
    EXPECT_FALSE (backupOfTheLibrary().exists());
}

// Another page kept the deletion of S2. As this page opens, the library's
// read fails, once or every time: the list is neither taken up nor touched
// while the page cannot read the library, and the first write that reads it
// takes the list up, so the deletion stands.
TEST_F (WritesDecideFromTheirRead, ListsWaitForTheFirstWriteThatReadsTheLibrary)
{
    LibraryFile removed;
    removed.takeImage (imageOf ({ "S2" }));
    KeptList::Changes deletion;
    deletion.removed.swapWith (removed.entries);
    const auto list = KeptList::imageOf (deletion);

    for (const int readsFailing : { 1, 1000 })
    {
        SCOPED_TRACE (readsFailing == 1 ? "the opening's read fails" : "every read fails");
        leave();
        getLibraryFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf (shared)));
        const auto keptList = beside ("Lib unsaved.zt6arrlib");
        makeFile (keptList, list);
        {
            const FileCallPause::ReadsFail failing (EIO, readsFailing);
            build();
            EXPECT_TRUE (told().endsWith ("A list of changes kept beside it is taken up once it can be read."));
            addCurrent (*page, "X");
            told();
            EXPECT_EQ (keptList.getSize(), (juce::int64) list.getSize()) << "the other page's list stands as it was";
        }

        if (readsFailing > 1)
        {
            addCurrent (*page, "Y");
            told();
        }

        settle();
        told();
        const auto names = namesIn (getLibraryFile());
        EXPECT_FALSE (names.contains ("S2")) << listed (names);
        EXPECT_TRUE (names.contains ("S1") && names.contains ("S3") && names.contains ("X")) << listed (names);
        EXPECT_TRUE (keptListsFound().empty());
    }
}
