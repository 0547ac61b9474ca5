#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/KilledLibraryPage.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryPageRig.h"
#include "core/TemporaryBeside.h"
#include "core/WriterLock.h"
#include "support/ChildAsUser.h"
#include "support/FileCallPause.h"
#include "support/FileState.h"
#include "support/FolderWatch.h"

// A library's folder holds the library, its writers' lock and backups; what
// anyone leaves there is never opened. What a page could not write waits in
// the user's own folder and reaches the library only in a write that read it
// whole, which may take it up more than once without changing anything more.
namespace
{
    class WaitingChangesTest : public ::testing::Test, public LibraryPageRig
    {
    protected:
        juce::File shared() const { return home.home().getChildFile ("shared"); }
        juce::File sharedLibrary() const { return shared().getChildFile ("Lib.zt6arrlib"); }

        // The library where the page's path leads: in the user's own folder,
        // or in the group's folder through the user's link.
        juce::File libraryReached (bool linked) const { return linked ? sharedLibrary() : getLibraryFile(); }

        // The library holds S1, S2 and S3, and (where `changesWait`) two pages
        // that went left their changes waiting in the user's own folder: S2
        // deleted; S3 renamed S3r, and K1 added.
        void startOver (bool linked = false, bool changesWait = true)
        {
            leave();
            ASSERT_TRUE (! getLibraryFile().getParentDirectory().exists() || getLibraryFile().getParentDirectory().deleteRecursively());
            ASSERT_TRUE (! shared().exists() || shared().deleteRecursively());
            ASSERT_TRUE (replaceFileContent (libraryReached (linked), imageOf ({ "S1", "S2", "S3" })));

            if (linked)
                ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory()
                             && sharedLibrary().createSymbolicLink (getLibraryFile(), true));

            if (! changesWait)
                return;

            LibraryFile before, s3r, s3;
            before.takeImage (imageOf ({ "S1", "S2", "S3" }));
            s3.entries.add (new juce::MemoryBlock (*before.entries[2]));
            s3r.entries.add (new juce::MemoryBlock (*before.entries[2]));
            LibraryEntry::setName (*s3r.entries[0], "S3r");

            LibraryChanges renameAndAdd;
            renameAndAdd.removed.add (new juce::MemoryBlock (*s3.entries[0]));
            renameAndAdd.added.add (new juce::MemoryBlock (*s3r.entries[0]));
            LibraryFile k1;
            k1.takeImage (imageOf ({ "K1" }));
            renameAndAdd.added.add (new juce::MemoryBlock (*k1.entries[0]));

            leaveWaitingFile (changesOf ({ "S2" }, {}));
            leaveWaitingFile (renameAndAdd.image());
        }

        // The library's names, sorted: an entry doubled shows twice.
        static juce::StringArray sortedNamesIn (const juce::File& library)
        {
            auto names = namesIn (library);
            names.sort (false);
            return names;
        }

        static juce::StringArray sorted (juce::StringArray names)
        {
            names.sort (false);
            return names;
        }

        const juce::StringArray afterTheWaitingChanges { "S1", "S3r", "K1" };

        juce::StringArray afterTheWaitingChangesAnd (const juce::StringArray& added) const
        {
            auto names = afterTheWaitingChanges;
            names.addArray (added);
            return sorted (names);
        }
    };

    // What stands at a name: its kind, its file number, its size and when
    // it was last changed. A file rewritten, replaced, moved or made anew
    // there shows in one of them.
    struct Standing
    {
        struct stat info {};

        static Standing at (const juce::File& name)
        {
            Standing standing;
            ::lstat (name.getFullPathName().toRawUTF8(), &standing.info);
            return standing;
        }

        bool operator== (const Standing& other) const
        {
            return info.st_mode == other.info.st_mode && info.st_ino == other.info.st_ino && info.st_size == other.info.st_size
                && info.st_mtim.tv_sec == other.info.st_mtim.tv_sec && info.st_mtim.tv_nsec == other.info.st_mtim.tv_nsec
                && info.st_ctim.tv_sec == other.info.st_ctim.tv_sec && info.st_ctim.tv_nsec == other.info.st_ctim.tv_nsec;
        }
    };
}

// Another member leaves files of every name and kind beside a shared library,
// at the names earlier builds gave the changes they kept and their journals,
// at a waiting file's, and at names of no meaning: empty, random, crafted as
// a library or as changes, large and sparse, pipes, links to the user's own
// files, folders; more than the program may hold open. A user's pages open
// the library, change it, have a write held off and close: none of those
// files is opened, read, moved or removed, nor the file a link leads to, and
// the library holds what the pages put there, nothing more.
TEST_F (WaitingChangesTest, WhatAnyoneLeavesBesideALibraryIsNeverOpenedAndChangesNothingAWritePutsThere)
{
    ASSERT_NO_FATAL_FAILURE (startOver (true, false));
    const auto privateFile = home.home().getChildFile ("private").getChildFile ("notes");
    ASSERT_TRUE (privateFile.getParentDirectory().createDirectory() && privateFile.replaceWithText ("private"));

    juce::Random random (7);
    const auto randomBytes = [&random] (int count)
    {
        juce::MemoryBlock bytes ((size_t) count);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return bytes;
    };

    const std::function<void (const juce::File&)> kinds[] {
        [] (const juce::File& at) { ASSERT_TRUE (at.create().wasOk()); },
        [&] (const juce::File& at) { ASSERT_TRUE (at.replaceWithData (randomBytes (300).getData(), 300)); },
        [&] (const juce::File& at) { const auto bytes = imageOf ({ "Planted" }); ASSERT_TRUE (at.replaceWithData (bytes.getData(), bytes.getSize())); },
        [&] (const juce::File& at) { const auto bytes = changesOf ({ "S1", "S3" }, { "Planted" });
                                     ASSERT_TRUE (at.replaceWithData (bytes.getData(), bytes.getSize())); },
        [] (const juce::File& at) { ASSERT_TRUE (at.create().wasOk());
                                    ASSERT_EQ (::truncate (at.getFullPathName().toRawUTF8(), 32 << 20), 0); },
        [] (const juce::File& at) { ASSERT_EQ (::mkfifo (at.getFullPathName().toRawUTF8(), 0600), 0); },
        [&] (const juce::File& at) { ASSERT_TRUE (privateFile.createSymbolicLink (at, true)); },
        [] (const juce::File& at) { ASSERT_TRUE (at.createDirectory()); },
    };

    juce::StringArray names { "Lib unsaved.zt6arrlib", "Lib unsaved taken 1.zt6arrlib", ".Lib.zt6arrlib.writing",
                              ".Lib.zt6arrlib.writing 1", ".Lib.zt6arrlib.carried", "Lib waiting 0123456789abcdef.zt6arrlib",
                              "Lib unsaved backup.zt6arrlib", "notes" };

    for (int number = 2; names.size() < 1500; ++number)
        names.add ("Lib unsaved(" + juce::String (number) + ").zt6arrlib");

    std::vector<std::pair<juce::File, Standing>> left;

    for (int i = 0; i < names.size(); ++i)
    {
        const auto at = shared().getChildFile (names[i]);
        ASSERT_NO_FATAL_FAILURE (kinds[(size_t) i % std::size (kinds)] (at));
        left.push_back ({ at, Standing::at (at) });
    }

    FolderWatch besideTheLibrary (shared()), whereALinkLeads (privateFile.getParentDirectory());
    ASSERT_TRUE (besideTheLibrary.isWatching() && whereALinkLeads.isWatching());

    build();
    EXPECT_EQ (told(), "");
    addCurrent (*page, "X");
    pickRow (1);
    press (LibClass::remove);
    answer (TextInputCont::ok);
    pickRow (0);
    press (LibClass::rename);
    answer (TextInputCont::ok, "S1r");
    EXPECT_EQ (told(), "");

    {
        const WriterLock otherWriter (sharedLibrary());
        addCurrent (*page, "Waited");
    }

    leave();
    build();
    EXPECT_EQ (told(), "");
    leave();

    EXPECT_EQ (sortedNamesIn (sharedLibrary()), sorted ({ "S1r", "S3", "X", "Waited" }));
    EXPECT_TRUE (waitingFiles().isEmpty());

    for (const auto& name : besideTheLibrary.namesTouched())
        EXPECT_TRUE (name == "Lib.zt6arrlib" || name == ".Lib.zt6arrlib.lock" || TemporaryBeside::isNameFor ("Lib.zt6arrlib", name))
            << name << " was opened, written, moved or removed";

    EXPECT_TRUE (whereALinkLeads.namesTouched().empty()) << "the file a link beside the library leads to was opened";

    for (const auto& [at, before] : left)
        EXPECT_TRUE (Standing::at (at) == before) << at.getFileName() << " changed";

    EXPECT_EQ (shared().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), names.size() + 2)
        << "nothing beside the library but its lock and what was left there";
}

// One read fails, at each read in turn of a page that opens where changes
// wait, takes them up and adds an entry: whatever it read, the next page
// that reads the library whole leaves it holding every change once.
TEST_F (WaitingChangesTest, AReadFailingAtAnyInstantOfAPageThatTakesChangesUpLosesNoneAndDoublesNone)
{
    for (int passing = 0;; ++passing)
    {
        SCOPED_TRACE ("reads before the one that fails: " + juce::String (passing));
        ASSERT_NO_FATAL_FAILURE (startOver());
        int failed = 0;

        {
            const FileCallPause::ReadsFail failing (EIO, 1, passing);
            build();
            told();
            addCurrent (*page, "X");
            told();
            leave();
            failed = failing.failed();
        }

        build();
        told();
        addCurrent (*page, "Y");
        told();
        leave();

        EXPECT_EQ (sortedNamesIn (getLibraryFile()), afterTheWaitingChangesAnd ({ "X", "Y" }));
        EXPECT_TRUE (waitingFiles().isEmpty());

        if (failed == 0)
            break;
    }
}

// A page's program killed before each change of a name in turn as the page
// opens and takes the waiting changes up (the library's replace, each
// waiting file's removal), then a page that reads: the library holds every
// change once, whether the killed page's replace was made or not.
TEST_F (WaitingChangesTest, AKillAtAnyInstantOfTakingChangesUpLosesNoneAndDoublesNone)
{
    for (int instant = 1;; ++instant)
    {
        SCOPED_TRACE ("killed before name change " + juce::String (instant));
        ASSERT_NO_FATAL_FAILURE (startOver());
        const auto killed = KilledLibraryPage::run (getLibraryFile(), instant);
        const auto left = waitingFiles().size();

        // Those the killed page's write did not take away are told as they
        // reach the library, whether it had made their changes or not.
        build();
        const auto toldOfThem = told();
        EXPECT_TRUE (left == 0 ? toldOfThem.isEmpty() : toldOfThem.contains ("that waited while Lib.zt6arrlib could not be saved"))
            << left << " waiting files left: " << toldOfThem;
        leave();

        EXPECT_EQ (sortedNamesIn (getLibraryFile()), sorted (afterTheWaitingChanges));
        EXPECT_TRUE (waitingFiles().isEmpty());

        if (killed.added)
            break;
    }
}

// The group's folder is missing as a page opens where changes wait: they are
// taken up by no write, and wait as they are, with the page's own, until a
// page reads the library whole once the folder is back.
TEST_F (WaitingChangesTest, ChangesWaitUntouchedWhileTheGroupsFolderIsMissing)
{
    ASSERT_NO_FATAL_FAILURE (startOver (true));
    std::vector<std::pair<juce::File, FileState>> waiting;

    for (const auto& file : waitingFiles())
        waiting.push_back ({ file, datedInThePast (file) });

    const auto elsewhere = home.home().getChildFile ("elsewhere");
    ASSERT_TRUE (shared().moveFileTo (elsewhere));

    build();
    EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: its folder is not there: it was removed or moved away. "
                       "Changes that wait are saved to it once it can be read.");
    addCurrent (*page, "X");
    EXPECT_TRUE (told().contains ("its folder is not there")) << "the write could not be made";
    leave();

    for (const auto& [file, state] : waiting)
        EXPECT_TRUE (FileState::of (file) == state) << file.getFileName() << " was touched";

    EXPECT_EQ (waitingFiles().size(), 3) << "the page's own change waits beside them";
    ASSERT_TRUE (elsewhere.moveFileTo (shared()));

    build();
    EXPECT_EQ (told(), "4 changes that waited while Lib.zt6arrlib could not be saved are in it now.");
    EXPECT_EQ (sortedNamesIn (sharedLibrary()), afterTheWaitingChangesAnd ({ "X" }));
    EXPECT_TRUE (waitingFiles().isEmpty());
}

// Two pages of one user, each in a program of its own, open at once where
// changes wait: whichever takes them up, and however their writes meet, the
// library holds each change once.
TEST_F (WaitingChangesTest, TwoPagesOfOneUserTakingTheSameChangesUpAtOnceMakeThemOnce)
{
    for (int round = 1; round <= 4; ++round)
    {
        SCOPED_TRACE ("round " + juce::String (round));
        ASSERT_NO_FATAL_FAILURE (startOver());
        const juce::StringArray aPageThatOpens { ZT6_KILLED_LIBRARY_PAGE, getLibraryFile().getFullPathName(), "0" };

        {
            ChildAsUser one (aPageThatOpens), other (aPageThatOpens);

            for (auto* page : { &one, &other })
            {
                EXPECT_EQ (page->finish (120000), -1) << "the page's program ends killed: " << page->output();
                EXPECT_FALSE (page->output().contains ("Sanitizer")) << page->output();
            }
        }

        build();
        told();
        leave();

        EXPECT_EQ (sortedNamesIn (getLibraryFile()), sorted (afterTheWaitingChanges));
        EXPECT_TRUE (waitingFiles().isEmpty());
    }
}
