#include <gtest/gtest.h>

#include "arrangements/DefaultLibrary.h"
#include "arrangements/KilledLibraryPage.h"
#include "arrangements/LibraryMessages.h"
#include "arrangements/UnsavedListsRig.h"
#include "core/TemporaryBeside.h"
#include "support/FileCallPause.h"
#include "support/OtherUser.h"
#include "support/ScopedOrdinaryRights.h"

#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

// What a library page could not write as it went, because another writer held
// the library, is kept beside it as the page's changes; the next page makes
// them as that write would have, once, and nothing kept is lost on the way.
namespace
{
    using UnsavedListsTest = UnsavedListsRig;
}

// The closing page's change, then another instance's, as each would have
// written them one after the other.
TEST_F (UnsavedListsTest, AKeptListMakesThePagesChangesInTheLibraryAsItsWriteWould)
{
    struct Case
    {
        const char* what;
        std::function<void()> pageChange;
        std::function<void (LibraryFile&)> otherChange;
        juce::StringArray expected;
    };

    const auto nothing = [] (LibraryFile&) {};
    const Case cases[] {
        { "adds Held, then A deleted", [this] { addCurrent (*page, "Held"); },
          [] (LibraryFile& l) { l.entries.remove (indexOf (l, "A")); }, { "B", "C", "Held" } },
        { "adds Held, then A renamed A2", [this] { addCurrent (*page, "Held"); },
          [] (LibraryFile& l) { renameEntry (l, "A", "A2"); }, { "A2", "B", "C", "Held" } },
        { "renames A to A1", [this] { renameOnPage ("A", "A1"); }, nothing, { "A1", "B", "C" } },
        { "deletes A", [this] { deleteOnPage ("A"); }, nothing, { "B", "C" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        reopenOver (imageOf ({ "A", "B", "C" }));
        {
            const WriterLock otherWriter (getLibraryFile());
            c.pageChange();
            leave();
        }

        ASSERT_TRUE (kept().existsAsFile());
        ASSERT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "B", "C" })) << "nothing written while held";
        newProcess();
        changeLibrary (c.otherChange);

        build();
        EXPECT_EQ (told(), takenUp());
        EXPECT_EQ (rowNames(), c.expected);
        EXPECT_EQ (namesIn (getLibraryFile()), c.expected);
        EXPECT_FALSE (kept().exists()) << "gone once the library holds its changes";
    }
}

// Earlier versions kept the closing page's whole list: what it holds and the
// library lacks comes back, as it did then. One that cannot be read whole is
// backed up and told, as a damaged library is, and not taken up in part.
TEST_F (UnsavedListsTest, AListKeptWholeAddsWhatTheLibraryLacksAndOneCutShortIsBackedUpAndTold)
{
    const auto cutShort = [] (juce::MemoryBlock bytes) { bytes.setSize (bytes.getSize() - 5); return bytes; };

    // What a page keeps as it goes while the library is held.
    const auto keptByAPage = [this]
    {
        reopenOver (imageOf ({ "A", "B", "C" }));
        {
            const WriterLock otherWriter (getLibraryFile());
            addCurrent (*page, "Late");
            leave();
        }

        forgetClosedPages();
        juce::MemoryBlock bytes;
        EXPECT_TRUE (kept().loadFileAsData (bytes));
        return bytes;
    };

    struct Case
    {
        const char* what;
        juce::MemoryBlock keptBytes;
        bool readWhole;
        juce::StringArray rows;
    };

    const Case cases[] {
        { "a whole list", imageOf ({ "A", "Old", "C" }), true, { "A", "B", "C", "Old" } },
        { "a whole list cut short", cutShort (imageOf ({ "A", "Old", "C" })), false, { "A", "B", "C" } },
        { "what a page kept, cut short", cutShort (keptByAPage()), false, { "A", "B", "C" } },
        { "a few bytes", juce::MemoryBlock ("ZT6 library", 11), false, { "A", "B", "C" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        getLibraryFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A", "B", "C" })));
        ASSERT_TRUE (replaceFileContent (kept(), c.keptBytes));

        build();
        EXPECT_EQ (told(), c.readWhole ? takenUp()
                                     : "A file at a name where changes to Lib.zt6arrlib are kept holds no changes this "
                                       "page can read: it was moved to Lib unsaved backup.zt6arrlib.");
        EXPECT_EQ (rowNames(), c.rows);
        EXPECT_FALSE (kept().exists());

        if (! c.readWhole)
        {
            juce::MemoryBlock backedUp;
            ASSERT_TRUE (kept ("Lib unsaved backup.zt6arrlib").loadFileAsData (backedUp));
            EXPECT_TRUE (backedUp == c.keptBytes);
        }

        leave();
        build();
        EXPECT_EQ (told(), "") << "told once";
        EXPECT_EQ (rowNames(), c.rows);
    }
}

// Two pages open on one library while it is held, and both would take up one
// kept list; the one that goes while the library is still held keeps what it
// took up with its own change, and the other's later write, which succeeds,
// removes nothing it did not read.
TEST_F (UnsavedListsTest, AKeptListIsClaimedByOnePageAndNothingKeptSinceIsRemovedUnread)
{
    reopenOver (imageOf ({ "A", "B", "C" }));
    leave();
    ASSERT_TRUE (replaceFileContent (kept(), imageOf ({ "A", "B", "C", "Kept" })));
    std::unique_ptr<LibClass> other;

    {
        const WriterLock otherWriter (getLibraryFile());
        build();
        EXPECT_EQ (told(), takenUpWhileHeld()) << "not written yet";
        other = std::make_unique<LibClass> (*processor, getLibraryFile());
        EXPECT_EQ (told (*other), "") << "the list is the first page's";

        addCurrent (*page, "W");
        leave();
    }

    forgetClosedPages();
    addCurrent (*other, "Other");
    EXPECT_EQ (told (*other), "");
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "B", "C", "Other" }));
    other.reset();

    build();
    EXPECT_EQ (told(), takenUp());
    EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "B", "C", "Other", "Kept", "W" }));
    EXPECT_EQ (keptListsFound().size(), 0);
}

// Two pages go while the library is held: each keeps its list; in this
// process the next page takes up both, and so does one in a new process.
TEST_F (UnsavedListsTest, TwoPagesGoingWhileTheLibraryIsHeldKeepBothTheirChanges)
{
    for (const bool sameProcess : { true, false })
    {
        SCOPED_TRACE (sameProcess ? "in the same process" : "in a new process");
        reopenOver (imageOf ({ "A", "B", "C" }));
        auto second = std::make_unique<LibClass> (*processor, getLibraryFile());
        {
            const WriterLock otherWriter (getLibraryFile());
            addCurrent (*page, "First");
            deleteOnPage ("A");
            addCurrent (*second, "Second");
            leave();
            second.reset();
        }

        if (! sameProcess)
            newProcess();

        build();
        told();
        EXPECT_EQ (rowNames(), juce::StringArray ({ "B", "C", "First", "Second" }));
        EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
        EXPECT_EQ (keptListsFound().size(), 0);
    }
}

// This process's page went while the library was held, and kept its list.
// Since then another writer added an entry, and a page of another process,
// which read it, went while the library was held and kept the entry's
// deletion. The next page here takes up both: the deletion stands, though
// this process's own list is older than the entry.
TEST_F (UnsavedListsTest, ADeletionKeptByAPageThatReadTheLibraryLaterStandsOverThisProcesssOlderList)
{
    reopenOver (imageOf ({ "A", "B", "C" }));
    {
        const WriterLock otherWriter (getLibraryFile());
        addCurrent (*page, "Mine");
        leave();
    }

    LibraryFile added;
    added.addEntry ("Theirs", juce::MemoryBlock (327, true));
    changeLibrary ([&added] (LibraryFile& l) { l.entries.add (new juce::MemoryBlock (*added.entries[0])); });
    KeptList::Changes deletion;
    deletion.removed.add (new juce::MemoryBlock (*added.entries[0]));
    ASSERT_TRUE (KeptList::keep (ReachedFile::reach (getLibraryFile()), KeptList::imageOf (deletion)).name.isReached());

    build();
    EXPECT_EQ (told(), takenUp (2)) << "as a page of a new program would tell it";
    EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "B", "C", "Mine" }));
    EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
    EXPECT_EQ (keptListsFound().size(), 0);
}

// This process kept a list and remembers it; meanwhile another process took
// it up and kept a list of its own under the same name.
TEST_F (UnsavedListsTest, AProcessThatRemembersAKeptListTakesUpANewerOneOfTheSameName)
{
    reopenOver (imageOf ({ "A", "B", "C" }));
    {
        const WriterLock otherWriter (getLibraryFile());
        addCurrent (*page, "Mine");
        leave();
    }

    ASSERT_TRUE (kept().deleteFile());
    changeLibrary ([] (LibraryFile& l) { l.addEntry ("Mine", juce::MemoryBlock (327, true)); });
    ASSERT_TRUE (replaceFileContent (kept(), imageOf ({ "A", "B", "C", "Theirs" })));

    build();
    EXPECT_EQ (told(), takenUp());
    EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "B", "C", "Mine", "Theirs" }));
    EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
    EXPECT_FALSE (kept().exists());
}

// CLEAR ALL, answered NO, while the entries taken up are not written yet:
// the backup holds what the page showed.
TEST_F (UnsavedListsTest, ClearingAListThatTookUpAKeptListWhileTheLibraryIsHeldKeepsWhatThePageShowed)
{
    reopenOver (imageOf ({ "A", "B", "C" }));
    leave();
    ASSERT_TRUE (replaceFileContent (kept(), imageOf ({ "Kept" })));
    {
        const WriterLock otherWriter (getLibraryFile());
        build();
        EXPECT_EQ (told(), takenUpWhileHeld()) << "not written yet";
        ASSERT_EQ (rowNames(), juce::StringArray ({ "A", "B", "C", "Kept" }));

        press (LibClass::clearAll);
        answer (TextInputCont::no);
        EXPECT_EQ (told(), "");
    }

    page->timerCallback();
    EXPECT_EQ (told(), "The earlier library was kept as Lib backup.zt6arrlib.");
    EXPECT_EQ (namesIn (backupFile()), juce::StringArray ({ "A", "B", "C", "Kept" }));
    EXPECT_EQ (list().rowCount, 0);
    EXPECT_FALSE (kept().exists());
}

// In a shared folder where only a file's owner may remove it (mode 3770), a
// list another user kept cannot be claimed by a member of the group: it waits
// for its owner (here this process), rather than coming back at every opening
// of the member's, who deleted what it brought. So does one whose claimer
// ended, which a page claims where it stands.
TEST_F (UnsavedListsTest, AKeptListThatCannotBeRemovedIsTakenUpOnceByItsOwner)
{
    SKIP_UNLESS_ANOTHER_USER_CAN_BE_MADE();
    const OtherUser member;

    const auto memberOpens = [this]
    {
        build();
        told();
        const auto rows = rowNames();

        if (rows.contains ("FromOwner"))
            deleteOnPage ("FromOwner");

        leave();
        return rows.joinIntoString (",");
    };

    for (const auto* name : { "Lib unsaved.zt6arrlib", "Lib unsaved taken 1.zt6arrlib" })
    {
        SCOPED_TRACE (name);
        leave();
        const auto folder = getLibraryFile().getParentDirectory();
        folder.deleteRecursively();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A", "B", "C" })));
        ASSERT_TRUE (member.shareFolder (folder, 03770));
        ASSERT_TRUE (member.owns (getLibraryFile(), 0664));

        ASSERT_TRUE (replaceFileContent (kept (name), imageOf ({ "A", "B", "C", "FromOwner" })));
        ASSERT_EQ (::chmod (kept (name).getFullPathName().toRawUTF8(), 0664), 0);

        for (int round = 1; round <= 3; ++round)
            EXPECT_EQ (member.run (memberOpens), "A,B,C") << "round " << round;

        EXPECT_TRUE (kept (name).existsAsFile()) << "left for its owner";

        build();
        EXPECT_EQ (told(), takenUp());
        EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "B", "C", "FromOwner" }));
        EXPECT_FALSE (kept (name).exists());
        EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
    }
}

// A page that claimed a kept list and ended before it wrote what it read (a
// crash) left the list under the name it claimed it with: the next page takes
// it up there.
TEST_F (UnsavedListsTest, AKeptListWhoseClaimerEndedIsTakenUpByTheNextPage)
{
    reopenOver (imageOf ({ "A", "B", "C" }));
    leave();
    ASSERT_TRUE (replaceFileContent (kept(), imageOf ({ "A", "B", "C", "Kept" })));

    auto claimed = claimKept (kept());
    ASSERT_NE (claimed, nullptr);
    EXPECT_FALSE (kept().exists());
    EXPECT_EQ (claimKept (keptListsFound()[0].path()), nullptr)
        << "held by its claimer";
    claimed.reset();

    build();
    EXPECT_EQ (told(), takenUp());
    EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "B", "C", "Kept" }));
    EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
    EXPECT_EQ (keptListsFound().size(), 0);
}

// A folder the user may make and open files in but not list (a group's drop
// folder): the page finds the lists kept there by the names they take, the
// one a page kept as it went, the one a claimer left as it ended, and one
// kept at a higher number than those taken up since.
TEST_F (UnsavedListsTest, KeptListsAreTakenUpWhereTheFolderCannotBeListed)
{
    const auto folder = getLibraryFile().getParentDirectory().getFullPathName();

    struct Case
    {
        const char* what;
        std::function<void()> afterKeeping;
    };

    const Case cases[] {
        { "kept as the page went", [] {} },
        { "left claimed by a page that ended", [] { EXPECT_NE (claimKept (kept()), nullptr); } },
        { "kept at a high number", [] { EXPECT_EQ (::rename (kept().getFullPathName().toRawUTF8(), kept ("Lib unsaved(40).zt6arrlib").getFullPathName().toRawUTF8()), 0); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        reopenOver (imageOf ({ "A", "B", "C" }));
        {
            const WriterLock otherWriter (getLibraryFile());
            addCurrent (*page, "Held");
            leave();
        }

        forgetClosedPages();
        c.afterKeeping();
        ASSERT_EQ (keptListsFound().size(), 1);

        juce::String toldThere;
        juce::StringArray rowsThere;
        ASSERT_EQ (::chmod (folder.toRawUTF8(), 0300), 0);
        {
            const ScopedOrdinaryRights rights;
            build();
            settle();
            toldThere = told();
            rowsThere = rowNames();
            leave();
        }
        ASSERT_EQ (::chmod (folder.toRawUTF8(), 0755), 0);

        EXPECT_EQ (toldThere, takenUp());
        EXPECT_EQ (rowsThere, juce::StringArray ({ "A", "B", "C", "Held" }));
        EXPECT_EQ (namesIn (getLibraryFile()), rowsThere);
        EXPECT_EQ (keptListsFound().size(), 0) << "taken up once";
    }
}

// A page takes up a kept list that adds an entry and writes the library with
// it; its program is killed right before one of the renames, links and
// removals that takes, each in turn. Then another instance, which takes up no
// kept list, writes the library and deletes that entry wherever it finds it
// there, or the next page opens first. The list's changes are made only where
// the library never held them: the entry deleted never comes back, and
// nothing the list kept is lost; nothing of either write is left beside the
// library.
TEST_F (UnsavedListsTest, AKeptListIsMadeInTheLibraryOnceWhateverInstantItsPageIsKilledAt)
{
    const auto folder = getLibraryFile().getParentDirectory();

    for (const bool anotherDeletes : { true, false })
    {
        SCOPED_TRACE (anotherDeletes ? "another instance deletes the entry" : "the next page opens first");
        bool openedWhole = false;

        for (int killedAt = 1; ! openedWhole && killedAt < 100; ++killedAt)
        {
            SCOPED_TRACE ("killed before name change " + juce::String (killedAt));
            leave();
            folder.deleteRecursively();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A", "B" })));
            forgetClosedPages();

            ASSERT_TRUE (KeptList::keep (ReachedFile::reach (getLibraryFile()), listAdding ({ "X" })).name.isReached());

            openedWhole = KilledLibraryPage::run (getLibraryFile(), killedAt).opened;
            const bool deleted = anotherDeletes && anotherPageDeletes (getLibraryFile(), "X");

            build();
            settle();
            const auto toldThen = told();
            const auto writeEnded = LibraryMessages::leftWriteEnded (getLibraryFile().getFileName());
            EXPECT_TRUE (toldThen.isEmpty() || (! deleted && (toldThen == takenUp() || toldThen == writeEnded))) << toldThen;
            EXPECT_EQ (rowNames(), deleted ? juce::StringArray ({ "A", "B" }) : juce::StringArray ({ "A", "B", "X" }));
            EXPECT_EQ (namesIn (getLibraryFile()), rowNames());

            // Temporaries a killed write leaves stay until a later write finds them old.
            juce::StringArray left;

            for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*Lib*"))
                if (! juce::StringArray ({ "Lib.zt6arrlib", ".Lib.zt6arrlib.lock" }).contains (file.getFileName())
                     && ! file.getFileName().contains ("_temp"))
                    left.add (file.getFileName());

            EXPECT_EQ (left.joinIntoString (", "), "") << "left beside the library";
        }

        EXPECT_TRUE (openedWhole) << "the page made every step of its opening at last";
    }
}

// A page takes up a kept list on a disk that fills up on the way: what the
// library is to hold cannot be kept beside it, or the library cannot be
// replaced once it is. The list stays, claimed, and nothing of the write is
// left; the page's next change, once the disk has room, makes its changes once.
TEST_F (UnsavedListsTest, AKeptListAWriteCouldNotMakeStaysForTheNextWrite)
{
    struct Case { const char* what; int flushesPassing; };
    const Case cases[] {
        { "the library as written could not be kept", 0 },
        { "the library could not be replaced",         1 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        reopenOver (imageOf ({ "A", "B" }));
        leave();
        ASSERT_TRUE (replaceFileContent (kept(), imageOf ({ "A", "B", "X" })));

        {
            const FileCallPause::SyncsFail full (ENOSPC, c.flushesPassing);
            build();
            EXPECT_TRUE (told().contains ("the disk is full"));
        }

        EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "B" }));
        ASSERT_EQ (keptListsFound().size(), 1) << "the list stays";
        EXPECT_EQ (claimKept (keptListsFound()[0].path()), nullptr) << "still the page's";
        EXPECT_EQ (getLibraryFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, ".Lib*writing*").size(), 0)
            << "nothing of the write left";

        addCurrent (*page, "Y");
        EXPECT_EQ (told(), "The changes that were not saved are in Lib.zt6arrlib now.");
        EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "B", "X", "Y" }));
        EXPECT_EQ (keptListsFound().size(), 0);
    }
}

// In a folder where each user may replace only their own files (3770), what
// a member leaves beside a library they may not replace, made as a killed
// write leaves it (a list moved out of reach, and the library it was to
// make), makes nothing of that library: the list is taken up as any kept
// list, and the member's file is left as it is, in the way of the writes
// that carry lists, which the page says.
TEST_F (UnsavedListsTest, AWriteLeftByAUserWhoMayNotReplaceTheLibraryMakesNothingOfIt)
{
    SKIP_UNLESS_ANOTHER_USER_CAN_BE_MADE();
    const OtherUser member;
    leave();

    const auto folder = getLibraryFile().getParentDirectory();
    ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A", "B" })));
    ASSERT_TRUE (member.shareFolder (folder, 03770));
    ASSERT_EQ (::chmod (getLibraryFile().getFullPathName().toRawUTF8(), 0664), 0);

    LibraryFile listed;
    listed.takeImage (imageOf ({ "Listed" }));
    KeptList::Changes changes;
    changes.added.swapWith (listed.entries);
    const auto list = KeptList::imageOf (changes), planted = imageOf ({ "Planted" });

    EXPECT_EQ (member.run ([folder, list, planted]
    {
        const bool made = folder.getChildFile (".Lib.zt6arrlib.writing 1").replaceWithData (list.getData(), list.getSize())
                       && folder.getChildFile (".Lib.zt6arrlib.writing").replaceWithData (planted.getData(), planted.getSize());
        return made ? "made" : "not made";
    }), "made");

    build();
    settle();
    EXPECT_TRUE (told().contains ("the name of its writes' journal, .Lib.zt6arrlib.writing, is no journal of theirs"));
    EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "B", "Listed" }));
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "B" }));
    EXPECT_EQ (keptListsFound().size(), 1u) << "the changes are kept beside the library";
    EXPECT_EQ (namesIn (folder.getChildFile (".Lib.zt6arrlib.writing")), juce::StringArray ({ "Planted" })) << "left as it is";
}

// A page killed while it wrote a kept list leaves the list's temporary, with
// changes that were never told kept; so does one killed while it made a
// backup or a write's journal. A later write of the library
// removes those that are old, as it removes its own, and leaves every other
// file; keeping lists lists the folder no more often than the library's
// writes do.
TEST_F (UnsavedListsTest, TemporariesOfTheNamesMadeBesideTheLibraryGoAtALaterWriteOnceOld)
{
    leave();
    const auto folder = getLibraryFile().getParentDirectory();
    ASSERT_TRUE (folder.createDirectory());

    struct Case
    {
        juce::String name;
        bool old, removed;
        const char* what;
    };

    const Case cases[] {
        { TemporaryBeside::drawName ("Lib unsaved(3).zt6arrlib"),        true,  true,  "a kept list's" },
        { TemporaryBeside::drawName ("Lib unsaved.zt6arrlib"),           true,  true,  "the first kept list's" },
        { TemporaryBeside::drawName ("Lib unsaved taken 2.zt6arrlib"),   true,  true,  "a claimed list's" },
        { TemporaryBeside::drawName ("Lib unsaved backup(2).zt6arrlib"), true,  true,  "a list's backup's" },
        { TemporaryBeside::drawName ("Lib backup.zt6arrlib"),            true,  true,  "the library's backup's" },
        { TemporaryBeside::drawName (".Lib.zt6arrlib.writing"),          true,  true,  "the write's journal" },
        { TemporaryBeside::drawName ("Lib unsaved(4).zt6arrlib"),        false, false, "young: a page may be writing it" },
        { TemporaryBeside::drawName ("Libretto unsaved.zt6arrlib"),      true,  false, "another file's" },
        { ".Lib unsaved(3).zt6arrlib.part",                              true,  false, "no temporary's name" },
    };

    const auto leftBefore = std::time (nullptr) - TemporaryBeside::leftAfterSeconds - 60;

    for (const auto& c : cases)
    {
        const auto path = folder.getChildFile (c.name).getFullPathName();
        const int left = ::open (path.toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        ASSERT_GE (left, 0) << c.name;
        ASSERT_EQ (::write (left, "changes in flight", 17), 17);
        ::close (left);

        const struct timespec times[2] { { leftBefore, 0 }, { leftBefore, 0 } };

        if (c.old)
            ASSERT_EQ (::utimensat (AT_FDCWD, path.toRawUTF8(), times, 0), 0) << c.name;
    }

    build();
    addCurrent (*page, "B");

    for (const auto& c : cases)
        EXPECT_EQ (folder.getChildFile (c.name).existsAsFile(), ! c.removed) << c.what << ": " << c.name;

    const FileCallPause::ListingsCounted listings;
    {
        const WriterLock otherWriter (getLibraryFile());
        addCurrent (*page, "Kept");
        told();
    }

    addCurrent (*page, "Written");
    told();
    EXPECT_EQ (listings.count(), 0) << "a list kept, then the library written";
    EXPECT_TRUE (namesIn (getLibraryFile()).contains ("Kept"));
}
