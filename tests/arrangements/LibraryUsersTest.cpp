#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <iostream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

#include "arrangements/LibraryWriterRuns.h"
#include "core/FileContent.h"
#include "core/WriterLock.h"
#include "support/FileState.h"
#include "support/ScopedTempHome.h"
#include "support/SharedFolderSetUp.h"

// Two ordinary users share a library in a folder of their group, each with
// an instance of their own: the folder's owner and a member of its group
// whose rights on the folder may be narrower (no listing it). Each user's
// instance is the writer program run as that user. Only root may run a
// process as another user: elsewhere these tests are skipped.
namespace
{
    struct GroupFolder
    {
        juce::File folder;
        UserIdentity owner, member;
        gid_t group;
    };

    // The folder's owner and a member of its group, users and a group that
    // exist only as ids for the test's life; the owner is in the group too
    // unless told otherwise. Skips the test where they cannot be.
    void makeGroupFolder (const ScopedTempHome& home, mode_t mode, GroupFolder& made, bool ownerInGroup = true)
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root may run the instances as two other users";

        const auto writer = juce::File (ZT6_LIBRARY_WRITER);
        made.folder = home.home().getChildFile ("shared");

        if (! reachableByAnyone (made.folder) || ! reachableByAnyone (writer))
            GTEST_SKIP() << "a folder above " << made.folder.getFullPathName() << " or " << writer.getFullPathName()
                         << " is closed to other users, so no instance of theirs could reach the library";

        const auto ids = idsOfNoOne (3);
        made.group = ids[2];
        made.owner = { ids[0], ids[0], ownerInGroup ? std::vector<gid_t> { made.group } : std::vector<gid_t>(), 022 };
        made.member = { ids[1], ids[1], { made.group }, 022 };

        const auto path = made.folder.getFullPathName().toRawUTF8();
        ASSERT_TRUE (made.folder.createDirectory());
        ASSERT_EQ (::chown (path, made.owner.uid, made.group), 0);
        ASSERT_EQ (::chmod (path, mode), 0);
    }

    mode_t modeOf (const juce::File& file)
    {
        struct stat info {};
        ::stat (file.getFullPathName().toRawUTF8(), &info);
        return info.st_mode & 07777;
    }
}

// Each writer takes the lock before its read, merge and replace, whatever it
// may do in the folder besides making and replacing files, and whoever made
// the lock file: both never hold it at once, and neither is ever kept from
// it. The library is the owner's, readable by the group, as a umask of 022
// or 027 makes it (and writable by the group where the owner is not in it).
TEST (LibraryUsers, TwoUsersChangingALibraryInTheirGroupsFolderLoseNothingWhateverEachMayListThere)
{
    struct Case { const char* what; mode_t folderMode; mode_t libraryMode; bool ownerInGroup; };
    const Case cases[] {
        { "2730: the owner may list the folder, the member only make and replace files in it", 02730, 0640, true },
        { "2330: neither may list the folder",                                                 02330, 0644, true },
        { "2770: both may list it",                                                            02770, 0640, true },
        { "0775: both may list it, and the owner is not in its group",                         0775,  0664, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedTempHome home;
        GroupFolder shared;
        makeGroupFolder (home, c.folderMode, shared, c.ownerInGroup);

        if (IsSkipped() || HasFatalFailure())
            return;

        const auto file = shared.folder.getChildFile ("Lib.zt6arrlib");
        const juce::StringArray startNames { "E1", "H1", "R1" };
        LibraryFile start;
        for (const auto& name : startNames)
            start.addEntry (name, juce::MemoryBlock (327, true));
        ASSERT_TRUE (start.writeLibraryFile (file));
        ASSERT_EQ (::chown (file.getFullPathName().toRawUTF8(), shared.owner.uid, shared.group), 0);
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), c.libraryMode), 0);

        std::vector<LibraryWriterRuns::Run> runs;

        if (LibraryWriterRuns::runAtOnce ({ { file, "A", 150, shared.owner }, { file, "B", 150, shared.member } }, 0,
                                          home.home().getChildFile ("go"), runs))
            LibraryWriterRuns::expectEveryEntryOnce (file, startNames, runs);
    }
}

// The owner wrote the library first under a umask of 077: the member may
// replace it (the folder lets it) but not read it. What it holds is not the
// member's to back up or to replace: every write of the member's fails,
// and the owner finds the library as it left it, with no backup beside it.
TEST (LibraryUsers, ALibraryAnotherUserMadeUnreadableIsNeitherBackedUpNorReplaced)
{
    ScopedTempHome home;
    GroupFolder shared;
    makeGroupFolder (home, 02770, shared);

    if (IsSkipped() || HasFatalFailure())
        return;

    const auto file = shared.folder.getChildFile ("Lib.zt6arrlib");
    auto privateOwner = shared.owner;
    privateOwner.umask = 077;

    std::vector<LibraryWriterRuns::Run> runs;
    ASSERT_TRUE (LibraryWriterRuns::runAtOnce ({ { file, "A", 3, privateOwner } }, 0, home.home().getChildFile ("owner goes"), runs));
    ASSERT_EQ (modeOf (file), 0600u);

    juce::MemoryBlock before;
    ASSERT_EQ (readFileContent (file, before, LibraryFile::largestFile), FileRead::whole);

    const int changes = 5;
    ASSERT_TRUE (LibraryWriterRuns::runAtOnce ({ { file, "B", changes, shared.member } }, 0,
                                               home.home().getChildFile ("member goes"), runs));

    juce::MemoryBlock after;
    ASSERT_EQ (readFileContent (file, after, LibraryFile::largestFile), FileRead::whole);
    EXPECT_TRUE (after == before) << "the owner's library stands as the owner left it";
    EXPECT_EQ (shared.folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*"),
               juce::Array<juce::File> { file })
        << "nothing backed up or written beside it";
    EXPECT_GE (runs[0].failedWrites, changes) << "every write of the member's told as failed";
}

// Each user's instance opens its library page, makes a few changes to its
// own entries through the page's buttons and closes it, round after round
// (the page user program, tests/arrangements/pageuser, run as the user).
namespace
{
    struct PageUser
    {
        const UserIdentity& as;
        juce::String tag;
        juce::File home;
    };

    // A home of the user's own, with the display's authority in it, so that
    // the user's instance opens a display connection of its own.
    juce::File homeFor (const GroupFolder& shared, const UserIdentity& user, const juce::String& name)
    {
        const auto home = shared.folder.getSiblingFile (name);
        home.createDirectory();

        if (const char* authority = std::getenv ("XAUTHORITY"))
            juce::File (authority).copyFileTo (home.getChildFile (".Xauthority"));

        for (const auto& file : { home, home.getChildFile (".Xauthority") })
            [[maybe_unused]] const auto given = ::chown (file.getFullPathName().toRawUTF8(), user.uid, user.gid);

        return home;
    }

    // The user's own folder in the user's home, as the plug-in makes it.
    juce::File usersFolder (const PageUser& user)
    {
        return user.home.getChildFile ("Velmar ZT6");
    }

    // The user's pages open the shared library as a user sets it up: through
    // a link of the user's own in the user's own folder, where what the
    // user's pages could not write waits.
    std::unique_ptr<ChildAsUser> startPages (const juce::File& library, const PageUser& user, int rounds, int mostChanges,
                                             int seed)
    {
        const auto link = usersFolder (user).getChildFile (library.getFileName());

        if (! link.isSymbolicLink())
        {
            EXPECT_TRUE (SharedFolderSetUp::folderOf (usersFolder (user), user.as.uid, user.as.gid, 0700));
            EXPECT_TRUE (SharedFolderSetUp::link (library, link, user.as.uid, user.as.gid));
        }

        return std::make_unique<ChildAsUser> (juce::StringArray { ZT6_LIBRARY_PAGE_USER, link.getFullPathName(), user.tag,
                                                                  juce::String (rounds), juce::String (mostChanges),
                                                                  juce::String (seed), user.home.getFullPathName() },
                                              user.as);
    }

    // What a page user's run printed, or the failure told.
    juce::String finished (ChildAsUser& pages)
    {
        EXPECT_EQ (pages.finish (300000), 0) << pages.output();
        return pages.output();
    }

    // Another writer takes the library's lock at random, now and then for
    // longer than a closing page waits, until the stop file stands: how
    // often it held it long.
    juce::String holdAtRandom (const juce::File& library, const juce::File& stop, juce::int64 seed)
    {
        juce::Random random (seed);
        int longHolds = 0;

        while (! stop.exists())
        {
            const bool longHold = random.nextInt (6) == 0;
            {
                const WriterLock lock (library);

                if (lock.isHeld())
                {
                    longHolds += longHold ? 1 : 0;
                    const int holdMilliseconds = longHold ? WriterLock::standardWaitMilliseconds + 200 : random.nextInt (30);
                    std::this_thread::sleep_for (std::chrono::milliseconds (holdMilliseconds));
                }
            }

            std::this_thread::sleep_for (std::chrono::milliseconds (random.nextInt (60)));
        }

        return juce::String (longHolds);
    }

    // The library in the shared folder: the owner's, in the folder's group,
    // with entries of these names and this mode.
    juce::File ownersLibrary (const GroupFolder& shared, const juce::StringArray& names, mode_t mode)
    {
        const auto file = shared.folder.getChildFile ("Lib.zt6arrlib");
        LibraryFile library;

        for (const auto& name : names)
            library.addEntry (name, juce::MemoryBlock (327, true));

        // As it stands, written by no writer of the test's: no lock file beside it yet.
        EXPECT_TRUE (replaceFileContent (file, library.image()));
        EXPECT_EQ (::chown (file.getFullPathName().toRawUTF8(), shared.owner.uid, shared.group), 0);
        EXPECT_EQ (::chmod (file.getFullPathName().toRawUTF8(), mode), 0);
        return file;
    }
}

// In a folder neither user may list (2330), pages close while the library is
// held: their changes wait in each user's own folder, and the user's next
// page takes them up. When both users have gone and each opened a last page,
// the library holds every entry each user kept, once, none that was deleted,
// and no waiting file is left.
TEST (LibraryUsers, TwoUsersPagesClosingWhileTheLibraryIsHeldLoseNothingWhereNeitherMayListTheFolder)
{
    ScopedTempHome home;
    GroupFolder shared;
    makeGroupFolder (home, 02330, shared);

    if (IsSkipped() || HasFatalFailure())
        return;

    const juce::StringArray startNames { "E1", "H1", "R1" };
    const auto file = ownersLibrary (shared, startNames, 0644);

    const PageUser users[] { { shared.owner, "A", homeFor (shared, shared.owner, "owner") },
                             { shared.member, "B", homeFor (shared, shared.member, "member") } };
    const auto stop = home.home().getChildFile ("stop");
    ChildAsUser holder ([&] { return holdAtRandom (file, stop, 7); }, shared.owner);
    auto owner = startPages (file, users[0], 30, 4, 1);
    auto member = startPages (file, users[1], 30, 4, 2);

    std::vector<LibraryWriterRuns::Run> runs (2);
    int takenUpTold = 0, waitingFilesLeft = 0;

    for (size_t i = 0; i < runs.size(); ++i)
    {
        for (const auto& line : juce::StringArray::fromLines (finished (i == 0 ? *owner : *member).trim()))
        {
            if (line.startsWith (users[i].tag + "-"))
                runs[i].kept.add (line);

            if (line.startsWith ("waiting files left "))
                waitingFilesLeft += line.fromLastOccurrenceOf (" ", false, false).getIntValue();

            takenUpTold += line.contains (" in it now") ? 1 : 0;
        }

        runs[i].failedWrites = 0;
    }

    ASSERT_TRUE (stop.create());
    EXPECT_EQ (holder.finish (30000), 0);

    // Each user's last page, with the library free, takes up what is left.
    for (const auto& user : users)
        finished (*startPages (file, user, 1, 0, 3));

    LibraryWriterRuns::expectEveryEntryOnce (file, startNames, runs);
    for (const auto& user : users)
        EXPECT_EQ (usersFolder (user).findChildFiles (juce::File::findFiles, false, "* waiting *"), juce::Array<juce::File>())
            << "no waiting file left";

    juce::StringArray inTheSharedFolder;

    for (const auto& standing : shared.folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
        inTheSharedFolder.add (standing.getFileName());

    inTheSharedFolder.sort (false);
    EXPECT_EQ (inTheSharedFolder, juce::StringArray ({ ".Lib.zt6arrlib.lock", "Lib.zt6arrlib" }))
        << "nothing beside the library but its lock";
    std::cout << "[ page users ] the lock held long " << holder.output() << " times; " << waitingFilesLeft << " pages left changes waiting, "
              << takenUpTold << " take-ups told; "
              << runs[0].kept.size() + runs[1].kept.size() << " entries kept by the users\n";
}

// In a folder that lets each user replace only their own files (3770), a
// member's write of the library its owner made cannot be made: the member is
// told why, not only that it failed.
TEST (LibraryUsers, AWriteTheFolderKeepsForTheFilesOwnerIsToldWhy)
{
    ScopedTempHome home;
    GroupFolder shared;
    makeGroupFolder (home, 03770, shared);

    if (IsSkipped() || HasFatalFailure())
        return;

    const auto file = ownersLibrary (shared, { "E1" }, 0664);

    const PageUser member { shared.member, "B", homeFor (shared, shared.member, "member") };
    EXPECT_TRUE (finished (*startPages (file, member, 1, 1, 1)).contains (
        "told: The library could not be saved to Lib.zt6arrlib: it is another user's, in a folder that lets only a "
        "file's owner replace it."));
    EXPECT_EQ (LibraryWriterRuns::namesIn (file), juce::StringArray ({ "E1" }));
}

// A member's write of a library another user owns, in a folder that user
// owns, is told with what keeps it from the library. Where the member may not
// make files in the folder, or may not replace another user's file there (the
// sticky bit), that is the cause, whatever stands at the lock's name:
// removing a lock file would not let the member write. Where nothing but
// another user's lock file stands in the way, it is that file.
TEST (LibraryUsers, WhatKeepsAMembersWriteFromTheOwnersLibraryIsToldAsItIs)
{
    const juce::String notSaved ("told: The library could not be saved to Lib.zt6arrlib: ");
    const juce::String ownerOnly = notSaved + "it is another user's, in a folder that lets only a file's owner replace it.";

    const auto ownersPageWrote = [] (const GroupFolder& shared, const juce::File& file)
    {
        const PageUser owner { shared.owner, "A", homeFor (shared, shared.owner, "owner") };
        finished (*startPages (file, owner, 1, 1, 1));
        EXPECT_EQ (modeOf (file.getSiblingFile (".Lib.zt6arrlib.lock")), 0600u) << "the lock file its page made";
    };

    const auto lockOnlyItsOwnerOpens = [] (const GroupFolder& shared, const juce::File& file)
    {
        const auto lock = file.getSiblingFile (".Lib.zt6arrlib.lock");
        ASSERT_TRUE (lock.create().wasOk());
        ASSERT_EQ (::chown (lock.getFullPathName().toRawUTF8(), shared.owner.uid, shared.group), 0);
        ASSERT_EQ (::chmod (lock.getFullPathName().toRawUTF8(), 0600), 0);
    };

    const auto largerThanAnyLibrary = [] (const GroupFolder&, const juce::File& file)
    {
        juce::FileOutputStream out (file);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (out.setPosition (LibraryFile::largestFile));
        out.writeByte (0);
    };

    struct Case
    {
        const char* what;
        mode_t folderMode;
        std::function<void (const GroupFolder&, const juce::File&)> ownerMakes;
        std::function<juce::String (const GroupFolder&)> toldToTheMember;
    };

    const auto told = [] (const juce::String& text) { return [text] (const GroupFolder&) { return text; }; };

    const Case cases[] {
        { "0755, before its owner's page wrote",       0755,  [] (const GroupFolder&, const juce::File&) {},
          told (notSaved + "you may not write in its folder.") },
        { "0755, once its owner's page wrote",         0755,  ownersPageWrote,       told (notSaved + "you may not write in its folder.") },
        { "1777, a library larger than any",           01777, largerThanAnyLibrary,  told (ownerOnly) },
        { "1777, a lock file only its owner may open", 01777, lockOnlyItsOwnerOpens, told (ownerOnly) },
        { "2770, a lock file only its owner may open", 02770, lockOnlyItsOwnerOpens,
          [&notSaved] (const GroupFolder& shared)
          {
              return notSaved + "another user's file holds the name of its lock, "
                     + shared.folder.getChildFile (".Lib.zt6arrlib.lock").getFullPathName() + ", which that user or the folder's owner can remove.";
          } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedTempHome home;
        GroupFolder shared;
        makeGroupFolder (home, c.folderMode, shared);

        if (IsSkipped() || HasFatalFailure())
            return;

        const auto file = ownersLibrary (shared, { "E1" }, 0644);
        c.ownerMakes (shared, file);
        ASSERT_FALSE (HasFatalFailure());

        const auto before = FileState::of (file);
        const PageUser member { shared.member, "B", homeFor (shared, shared.member, "member") };
        const auto output = finished (*startPages (file, member, 1, 1, 1));
        EXPECT_TRUE (output.contains (c.toldToTheMember (shared))) << output;
        EXPECT_TRUE (FileState::of (file) == before) << "the owner's library stands as it was";
    }
}
