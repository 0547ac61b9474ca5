#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <sched.h>
#include <sys/mount.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileContent.h"
#include "core/WriterLock.h"
#include "support/ChildAsUser.h"
#include "support/FileStanding.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedOrdinaryRights.h"
#include "support/ScopedTempHome.h"
#include "support/ScopedUnreadableFile.h"
#include "support/SharedFolderSetUp.h"
#include "support/UnlistableFolders.h"

// The writers of one file exclude each other whatever path each reaches it
// by, and whoever may write the file can take the lock, whatever another
// writer left beside it.
namespace
{
    void link (const juce::String& named, const juce::File& at)
    {
        ASSERT_TRUE (at.getParentDirectory().createDirectory());
        ASSERT_EQ (::symlink (named.toRawUTF8(), at.getFullPathName().toRawUTF8()), 0);
    }

    // A library, and beside it a lock file a user no account holds made, with this mode.
    void libraryWithAnotherUsersLockFile (const juce::File& file, mode_t mode)
    {
        ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock ("library", 7)));
        const auto lockFile = file.getSiblingFile ("." + file.getFileName() + ".lock");
        ASSERT_TRUE (lockFile.create());
        ASSERT_EQ (::chown (lockFile.getFullPathName().toRawUTF8(), idsOfNoOne (1)[0], (gid_t) -1), 0);
        ASSERT_EQ (::chmod (lockFile.getFullPathName().toRawUTF8(), mode), 0);
    }
}

TEST (WriterLock, EveryPathToOneFileMeetsAtOneLock)
{
    ScopedTempHome home;
    const auto file = home.home().getChildFile ("synced/L.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock ("library", 7)));

    const auto absolute = home.home().getChildFile ("a/Lib.zt6arrlib"), relative = home.home().getChildFile ("b/Lib.zt6arrlib");
    const auto chained = home.home().getChildFile ("c/Lib.zt6arrlib");
    link (file.getFullPathName(), absolute);
    link ("../synced/L.zt6arrlib", relative);
    link (absolute.getFullPathName(), chained);

    const juce::File paths[] { file, absolute, relative, chained };

    for (const auto& holder : paths)
    {
        const WriterLock held (holder);
        ASSERT_TRUE (held.isHeld()) << holder.getFullPathName();

        for (const auto& other : paths)
        {
            const WriterLock second (other, 0);
            EXPECT_FALSE (second.isHeld()) << holder.getFullPathName() << " held, then " << other.getFullPathName();
            EXPECT_TRUE (second.isBusy()) << other.getFullPathName();
        }
    }

    const WriterLock free (relative, 0);
    EXPECT_TRUE (free.isHeld()) << "let go with its holder";
}

// A loop of links leads to no file: no lock, and nothing worth trying again.
TEST (WriterLock, ALoopOfLinksHasNoLock)
{
    ScopedTempHome home;
    const auto first = home.home().getChildFile ("Lib.zt6arrlib"), second = home.home().getChildFile ("other");
    link (second.getFullPathName(), first);
    link (first.getFullPathName(), second);

    const WriterLock lock (first, 0);
    EXPECT_FALSE (lock.isHeld());
    EXPECT_FALSE (lock.isBusy());
}

// A link to something that is not a plain file leads to no file to write, so
// to no lock either: no lock file is made beside a device, a pipe, a socket
// or a folder, which may be the machine's own (/dev).
class WriterLockThroughALink : public ::testing::TestWithParam<NodeKind> {};

TEST_P (WriterLockThroughALink, ToWhatIsNotAPlainFileHasNoLockAndMakesNothingBesideIt)
{
    ScopedTempHome home;
    const NodeInTheWay node (GetParam(), home.home().getChildFile ("nodes/node"));
    SKIP_UNLESS_MADE (node);

    const auto library = home.home().getChildFile ("Velmar ZT6/Lib.zt6arrlib");
    link (node.at().getFullPathName(), library);

    const WriterLock lock (library, 0);
    EXPECT_FALSE (lock.isHeld());
    EXPECT_FALSE (lock.isBusy()) << "nothing to wait for";
    EXPECT_TRUE (node.standsAsMade());
}

INSTANTIATE_TEST_SUITE_P (Nodes, WriterLockThroughALink, ALL_NODE_KINDS, nodeKindName);

// A lock file of this user's whose mode lets nobody open it (made so by
// hand) shuts none of the user's writers out where a descriptor names it
// without opening it: its owner opens it up through that descriptor. Where
// none can (a walk by name, or no /proc to reach a descriptor's file by),
// it is never opened up through its name, at which another file may stand
// by then, and never waited on, since no other writer opens it up either:
// the writer says at once that its rights do not let it.
namespace
{
    struct LockFileTaken
    {
        bool held = false, busy = false;
        FileProblem problem = FileProblem::none;
        double waited = 0;
        mode_t mode = 0;

        // Takes the lock of the file as this thread may (a writer's own
        // wait), and looks at the lock file's mode after.
        static LockFileTaken of (const juce::File& file, const juce::File& lockFile)
        {
            LockFileTaken taken;
            const auto started = juce::Time::getMillisecondCounterHiRes();
            const WriterLock lock (file, WriterLock::standardWaitMilliseconds);
            taken.waited = juce::Time::getMillisecondCounterHiRes() - started;
            taken.held = lock.isHeld();
            taken.busy = lock.isBusy();
            taken.problem = lock.problem();
            struct stat info {};
            ::lstat (lockFile.getFullPathName().toRawUTF8(), &info);
            taken.mode = info.st_mode & 07777;
            return taken;
        }

        juce::String toString() const
        {
            return juce::String (held ? "held" : busy ? "busy" : "none") + " " + juce::String ((int) problem) + " "
                 + juce::String (waited < WriterLock::standardWaitMilliseconds ? "at once" : "after the wait") + " "
                 + juce::String::formatted ("%04o", (unsigned) mode);
        }
    };

    juce::String toldAtOnceAndLeftShut()
    {
        return LockFileTaken { false, false, FileProblem::lockShut, 0, 0 }.toString();
    }

    // A library, and beside it a lock file of this user's that its mode lets no one open.
    juce::File libraryWithAShutLockFile (const ScopedTempHome& home)
    {
        const auto file = home.pluginFile ("Lib.zt6arrlib");
        EXPECT_TRUE (replaceFileContent (file, juce::MemoryBlock ("library", 7)));
        const auto lockFile = file.getSiblingFile (".Lib.zt6arrlib.lock");
        EXPECT_TRUE (lockFile.create());
        EXPECT_EQ (::chmod (lockFile.getFullPathName().toRawUTF8(), 0), 0);
        return lockFile;
    }
}

TEST (WriterLock, ALockFileOfTheUsersOwnThatNoOneMayOpenIsOpenedUpThroughADescriptorAndNeverByName)
{
    ScopedTempHome home;
    const auto lockFile = libraryWithAShutLockFile (home);
    ScopedUnreadableFile shut (lockFile);
    SKIP_UNLESS_UNREADABLE (shut);
    const auto taken = LockFileTaken::of (home.pluginFile ("Lib.zt6arrlib"), lockFile);

   #if ZT6_NAMES_BY_DESCRIPTOR
    EXPECT_TRUE (taken.held) << taken.toString();
    EXPECT_NE (taken.mode, 0u) << "opened up";
   #else
    EXPECT_EQ (taken.toString(), toldAtOnceAndLeftShut()) << "walking by name";
   #endif
}

TEST (WriterLock, ALockFileOfTheUsersOwnThatNoOneMayOpenIsNeitherOpenedUpNorWaitedOnWithoutProc)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may take /proc away from a writer";

    ScopedTempHome home;
    const auto lockFile = libraryWithAShutLockFile (home);
    const auto file = home.pluginFile ("Lib.zt6arrlib");

    ChildAsUser withoutProc ([&]
    {
        if (::unshare (CLONE_NEWNS) != 0 || ::mount (nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
             || ::umount2 ("/proc", MNT_DETACH) != 0)
            return "no /proc of its own: " + juce::String (std::strerror (errno));

        const ScopedOrdinaryRights asAnyUser;
        return LockFileTaken::of (file, lockFile).toString();
    }, UserIdentity { 0, 0, {}, 022 });

    ASSERT_EQ (withoutProc.finish (60000), 0) << withoutProc.output();

    if (withoutProc.output().startsWith ("no /proc"))
        GTEST_SKIP() << withoutProc.output();

    EXPECT_EQ (withoutProc.output(), toldAtOnceAndLeftShut());
}

// What the writer says once it opened up its own lock file is what holds:
// the lock held, or busy while another writer that opened the file before
// holds it, and nothing in the way.
TEST (WriterLock, OnceItsOwnShutLockFileIsOpenedUpAWriterSaysWhatHolds)
{
   #if ! ZT6_NAMES_BY_DESCRIPTOR
    GTEST_SKIP() << "walking by name, a shut lock file is never opened up";
   #endif

    for (const bool heldByAnother : { false, true })
    {
        SCOPED_TRACE (heldByAnother ? "another writer holds it" : "free");
        ScopedTempHome home;
        const auto file = home.pluginFile ("Lib.zt6arrlib");
        ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock ("library", 7)));
        const auto lockFile = file.getSiblingFile (".Lib.zt6arrlib.lock");
        ASSERT_TRUE (lockFile.create());

        const HeldDescriptor anotherWriter (heldByAnother ? ::open (lockFile.getFullPathName().toRawUTF8(), O_RDONLY | O_CLOEXEC) : -1);
        ASSERT_TRUE (! heldByAnother || ::flock (anotherWriter.get(), LOCK_EX | LOCK_NB) == 0);

        ScopedUnreadableFile othersOnly (lockFile);
        SKIP_UNLESS_UNREADABLE (othersOnly);

        const WriterLock lock (file, 0);
        EXPECT_EQ (lock.isHeld(), ! heldByAnother);
        EXPECT_EQ (lock.isBusy(), heldByAnother);
        EXPECT_EQ (lock.problem(), FileProblem::none);

        if (! heldByAnother)
            EXPECT_TRUE (replaceFileContent (file, juce::MemoryBlock ("written", 7)));
    }
}

// In a folder this writer may not list (2330), another user's lock file
// that this writer may read but not write (its owner gave it the library's
// mode): opened for reading, which is all a lock on a local file
// system needs, it is held against every other writer.
TEST (WriterLock, ALockFileAnotherUserMadeThatThisOneMayOnlyReadIsTakenInAFolderItMayNotList)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a lock file to another user";

    SKIP_UNLESS_UNLISTABLE_FOLDERS_ARE_HELD();
    ScopedTempHome home;
    const auto file = home.pluginFile ("Lib.zt6arrlib");
    libraryWithAnotherUsersLockFile (file, 0644);
    const auto folder = file.getParentDirectory().getFullPathName();
    ASSERT_EQ (::chmod (folder.toRawUTF8(), 02330), 0);

    {
        const ScopedOrdinaryRights asAnyUser;
        const WriterLock lock (file, 0);
        EXPECT_TRUE (lock.isHeld());
        const WriterLock second (file, 0);
        EXPECT_TRUE (second.isBusy()) << "held against the others";
    }

    ASSERT_EQ (::chmod (folder.toRawUTF8(), 0755), 0);
}

// Another user's lock file that this writer may not open at all (a private
// one left by hand, or by a tool of that user's) holds the lock's name: the
// writer says so at once, rather than waiting out the writers' wait for it
// to open up, which only a lock file being made does.
TEST (WriterLock, AnotherUsersLockFileThatStaysShutIsToldAtOnce)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a lock file to another user";

    ScopedTempHome home;
    const auto file = home.pluginFile ("Lib.zt6arrlib");
    libraryWithAnotherUsersLockFile (file, 0600);

    const ScopedOrdinaryRights asAnyUser;
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const WriterLock lock (file, WriterLock::standardWaitMilliseconds);
    const auto waited = juce::Time::getMillisecondCounterHiRes() - started;

    EXPECT_FALSE (lock.isHeld());
    EXPECT_FALSE (lock.isBusy());
    EXPECT_EQ (lock.problem(), FileProblem::lockNameTaken);
    EXPECT_LT (waited, WriterLock::standardWaitMilliseconds) << "the writer waited out the whole wait";
}

// The folder that holds the user's link is read-only (a synced or shared
// folder's view), but the file the link names may be written: so may its lock.
TEST (WriterLock, ALinkInAFolderTheWriterMayNotWriteLeadsToTheLockOfTheFileItNames)
{
    ScopedTempHome home;
    const auto file = home.home().getChildFile ("synced/L.zt6arrlib"), path = home.pluginFile ("Lib.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock ("library", 7)));
    link (file.getFullPathName(), path);

    const auto folder = path.getParentDirectory();
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0555), 0);
    const auto probe = folder.getChildFile ("probe");

    if (probe.create().wasOk())
    {
        probe.deleteFile();
        ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
        GTEST_SKIP() << "this user writes into any folder whatever its mode, so no folder is read-only to it";
    }

    {
        const WriterLock lock (path, 0);
        EXPECT_TRUE (lock.isHeld());
        EXPECT_TRUE (replaceFileContent (path, juce::MemoryBlock ("written", 7)));
    }

    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0755), 0);
}

// A folder whose owner is not in its group, which gives a new file its
// maker's group: whichever makes the lock file first, the owner (who cannot
// give it the folder's group) or a member (whose group leaves the owner
// out), every writer the folder lets make files takes the lock after it,
// also where it may only read the lock file, as in a folder that lets anyone
// make files. None but the lock file's owner and, where the folder lets them
// make files, the folder's group may write it (and grow it against its
// owner's share of the disk). A user the folder does not let make files is
// not let in where the lock file's group covers every writer. Each writer is
// a process of its own, as a user with ids no account holds.
TEST (WriterLock, NoWriterTheFolderLetsMakeFilesIsShutOutByALockFileAnotherMadeThatOnlyTheFoldersGroupMayWrite)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may run the writers as other users";

    ScopedTempHome home;
    const auto folder = home.home().getChildFile ("shared");

    if (! reachableByAnyone (folder))
        GTEST_SKIP() << "a folder above " << folder.getFullPathName() << " is closed to other users";

    const auto ids = idsOfNoOne (4);
    const gid_t group = ids[3];
    const UserIdentity owner { ids[0], ids[0], {}, 022 }, member { ids[1], ids[1], { group }, 022 },
                       stranger { ids[2], ids[2], {}, 022 }, ownerInTheGroup { ids[0], ids[0], { group }, 022 };

    struct Case
    {
        const char* what;
        mode_t mode;
        uid_t folderOwner;
        const UserIdentity& first;
        const UserIdentity& then;
        const char* thenFinds;
        const char* lockMode;
    };

    const Case cases[] {
        { "0775: made by the owner outside the group, taken by a member", 0775, owner.uid, owner, member, "held", "0644" },
        { "0775: made by a member, taken by the owner outside the group", 0775, owner.uid, member, owner, "held", "0664" },
        { "0770: made by the owner outside the group, taken by a member", 0770, owner.uid, owner, member, "held", "0644" },
        { "0770: made by a member, taken by the owner outside the group", 0770, owner.uid, member, owner, "held", "0664" },
        { "2770: made by a member, taken by the owner in the group",     02770, owner.uid, member, ownerInTheGroup, "held", "0664" },
        { "1777 of root's: made by a member, taken by a stranger",      01777, 0,         member, stranger, "held", "0664" },
        { "1777 of root's: made by a stranger, taken by a member",      01777, 0,         stranger, member, "held", "0644" },
        { "2775 of root's: made by a member, not taken by a stranger",  02775, 0,         member, stranger, "none", "0660" },
    };

    const auto file = folder.getChildFile ("Lib.zt6arrlib");
    const auto takeTheLock = [&file]
    {
        const WriterLock lock (file);
        return juce::String (lock.isHeld() ? "held" : lock.isBusy() ? "busy" : "none");
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (folder.deleteRecursively() && folder.createDirectory());
        ASSERT_EQ (::chown (folder.getFullPathName().toRawUTF8(), c.folderOwner, group), 0);
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), c.mode), 0);

        for (const auto* user : { &c.first, &c.then })
        {
            ChildAsUser writer (takeTheLock, *user);
            ASSERT_EQ (writer.finish (60000), 0) << writer.output();
            EXPECT_EQ (writer.output(), juce::String (user == &c.first ? "held" : c.thenFinds)) << "user " << user->uid;
        }

        struct stat lock {};
        ASSERT_EQ (::lstat (file.getSiblingFile (".Lib.zt6arrlib.lock").getFullPathName().toRawUTF8(), &lock), 0);
        EXPECT_EQ (juce::String::formatted ("%04o", (unsigned) (lock.st_mode & 07777)), juce::String (c.lockMode));
    }
}

// The folder's owner closes it to the group for a while (0750) and writes
// meanwhile: once the folder lets the group write again, the group's writers
// open the lock as before, with no write of the owner's first.
TEST (WriterLock, AFolderClosedToItsGroupForAWhileLeavesItsGroupTheLock)
{
    ScopedTempHome home;
    const auto folder = home.home().getChildFile ("shared");
    ASSERT_TRUE (folder.createDirectory());
    const auto file = folder.getChildFile ("Lib.zt6arrlib");
    const auto lockFile = file.getSiblingFile (".Lib.zt6arrlib.lock");
    const auto lockMode = [&lockFile]
    {
        struct stat info {};
        return ::stat (lockFile.getFullPathName().toRawUTF8(), &info) == 0 ? info.st_mode & 07777 : 0u;
    };

    for (const mode_t folderMode : { 02770, 02750, 02770 })
    {
        SCOPED_TRACE (juce::String::formatted ("folder %04o", (unsigned) folderMode));
        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), folderMode), 0);
        const WriterLock lock (file);
        ASSERT_TRUE (lock.isHeld());
        EXPECT_EQ (lockMode(), 0660u) << "the group may no longer open the lock";
    }
}

// A file of the user's own at the lock's name that has another name too (a
// hard link, which a system without protected hard links lets anyone make to
// any file) may be a private file: its rights stay as they are, whatever the
// folder would give a lock file.
TEST (WriterLock, AFileOfTheUsersOwnWithAnotherNameIsNeverOpenedUpAsTheLock)
{
    ScopedTempHome home;
    const auto file = home.pluginFile ("Lib.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock ("library", 7)));
    ASSERT_EQ (::chmod (home.pluginFolder().getFullPathName().toRawUTF8(), 0770), 0);

    const auto privateFile = home.home().getChildFile ("private notes");
    ASSERT_TRUE (replaceFileContent (privateFile, juce::MemoryBlock ("private", 7)));

    for (const mode_t privateMode : { 0600, 0 })
    {
        ASSERT_EQ (::chmod (privateFile.getFullPathName().toRawUTF8(), privateMode), 0);
        const auto lockFile = file.getSiblingFile (".Lib.zt6arrlib.lock");
        ::unlink (lockFile.getFullPathName().toRawUTF8());
        ASSERT_EQ (::link (privateFile.getFullPathName().toRawUTF8(), lockFile.getFullPathName().toRawUTF8()), 0);

        LockFileTaken::of (file, lockFile);

        struct stat info {};
        ASSERT_EQ (::stat (privateFile.getFullPathName().toRawUTF8(), &info), 0);
        EXPECT_EQ (info.st_mode & 07777, privateMode) << "the private file's rights changed";
    }
}

// A lock file holds nothing: a file that holds bytes at the lock's name is
// another file put there (a list of the user's kept changes that someone the
// folder lets rename files renamed to it), the user's or another user's. It
// is neither opened up to the folder's writers nor locked on: it keeps its
// mode, group and bytes, and the writer says what stands in its way.
namespace
{
    // The writer meets, as an ordinary user would, a file of the owner's
    // (the writer's own where none is named) with this mode and the owner's
    // own group at the lock's name, in a folder of a group the writers share
    // (one no account holds where root may give it), which a lock file of
    // the writer's own would be given.
    void expectLeftAsItIsAndTold (const char* what, mode_t mode, std::optional<uid_t> owner = {})
    {
        SCOPED_TRACE (what);
        ScopedTempHome home;
        const auto file = home.pluginFile ("Lib.zt6arrlib");
        ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock ("library", 7)));
        const auto folder = home.pluginFolder();

        if (::geteuid() == 0)
            ASSERT_TRUE (SharedFolderSetUp::give (folder, 0, idsOfNoOne (2)[1]));

        ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 02770), 0);

        const auto lockFile = file.getSiblingFile (".Lib.zt6arrlib.lock");
        ASSERT_TRUE (lockFile.replaceWithText ("Lib unsaved: E1 added"));
        ASSERT_TRUE (SharedFolderSetUp::give (lockFile, owner.value_or (::geteuid()), owner ? *owner : ::getegid()))
            << "a group of the owner's own, not the folder's";
        ASSERT_EQ (::chmod (lockFile.getFullPathName().toRawUTF8(), mode), 0);
        const auto before = standingOf (lockFile);

        {
            const ScopedOrdinaryRights asAnyUser;
            const WriterLock lock (file, WriterLock::standardWaitMilliseconds);
            EXPECT_FALSE (lock.isHeld());
            EXPECT_FALSE (lock.isBusy());
            EXPECT_EQ (lock.problem(), FileProblem::lockNotALockFile);
        }

        EXPECT_EQ (standingOf (lockFile), before);
    }
}

TEST (WriterLock, AFileOfTheUsersOwnThatHoldsBytesAtTheLocksNameIsLeftAsItIsAndTold)
{
    expectLeftAsItIsAndTold ("a private one, 0600", 0600);
    expectLeftAsItIsAndTold ("one anyone may read, 0644", 0644);
    expectLeftAsItIsAndTold ("one no one may open, 0000", 0);
}

TEST (WriterLock, AnotherUsersFileThatHoldsBytesAtTheLocksNameIsLeftAsItIsAndTold)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";

    expectLeftAsItIsAndTold ("one the writer may read, 0644", 0644, idsOfNoOne (1)[0]);
    expectLeftAsItIsAndTold ("one the writer may not open, 0600", 0600, idsOfNoOne (1)[0]);
}
