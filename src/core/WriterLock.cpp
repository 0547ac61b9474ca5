#include "core/WriterLock.h"
#include "core/FileContent.h"
#include "core/PlainFile.h"
#include "core/FolderRights.h"
#include "core/NameBeside.h"

#include <cerrno>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
    constexpr auto pollInterval = std::chrono::milliseconds (5);

    // Never through a link another user put in its place, and never waiting
    // on a pipe put there.
    constexpr int openFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;

    // Readable and writable by its owner, and by the folder's group where the
    // folder lets that group make (and so replace) files and the lock file is
    // in it: a network file system locks only what is open for writing, and
    // the writers who share the group keep that. Where its owner and group
    // alone may leave out a user the folder lets make files (it could not be
    // given the folder's group, or the folder's owner did not make it and may
    // not be in its group, or the folder lets anyone make files), it is
    // readable by anyone who may reach the folder, which is all a lock on a
    // local file system needs: it holds nothing, and who opens it can do no
    // more than take the lock. None of them may write it (and grow it
    // against its owner's share of the disk).
    mode_t lockModeIn (const struct stat& folder, const struct stat& lock)
    {
        const bool groupMay = FolderRights::groupMakesFiles (folder);
        const bool groupWrites = groupMay && lock.st_gid == folder.st_gid;
        const bool ownerLeftOut = FolderRights::ownerMakesFiles (folder) && folder.st_uid != lock.st_uid && folder.st_uid != 0;
        const mode_t ownerAndGroup = groupWrites ? S_IRUSR | S_IWUSR | S_IRGRP | S_IWGRP : S_IRUSR | S_IWUSR;

        if (FolderRights::anyoneMakesFiles (folder) || ownerLeftOut || (groupMay && ! groupWrites))
            return ownerAndGroup | S_IRGRP | S_IROTH;

        return ownerAndGroup;
    }

    bool isOwnPlainFile (const struct stat& info)
    {
        return S_ISREG (info.st_mode) && info.st_uid == ::geteuid();
    }

    // A lock file holds nothing: a file that holds bytes at the lock's name
    // is another file put there (a list of this user's kept changes, renamed
    // by anyone the folder lets rename files), which is neither opened up
    // nor locked on, and stays as it is for its owner to put back.
    bool isNoLockFile (const struct stat& info)
    {
        return S_ISREG (info.st_mode) && info.st_size > 0;
    }

    // Only a lock file has its rights changed to a lock file's: an empty
    // file of this user's with no other name (one with another name too may
    // be a private one that a hard link put at the lock's name).
    bool mayOpenUp (const struct stat& info)
    {
        return isOwnPlainFile (info) && ! isNoLockFile (info) && info.st_nlink == 1;
    }

    // A lock file this user made (under a narrow umask, say) takes the
    // folder's group, where this user may give it, and the mode that lets
    // every writer open it; nobody else may change it.
    void openUp (int lockDescriptor, const struct stat& folder)
    {
        struct stat lock;

        if (::fstat (lockDescriptor, &lock) != 0 || ! mayOpenUp (lock))
            return;

        if (lock.st_gid != folder.st_gid && ::fchown (lockDescriptor, (uid_t) -1, folder.st_gid) == 0)
            lock.st_gid = folder.st_gid;

        // A folder closed to its group for a while takes nothing from a lock
        // its group could take: the group's writers find it open to them
        // when the folder lets them write again, not shut until its owner
        // writes once more.
        const bool groupTookIt = lock.st_gid == folder.st_gid && (lock.st_mode & S_IWGRP) != 0;
        const mode_t wanted = lockModeIn (folder, lock) | (groupTookIt ? S_IRGRP | S_IWGRP : 0);

        if ((lock.st_mode & 07777) != wanted)
            ::fchmod (lockDescriptor, wanted);
    }

    // The same for a lock file of this user's that its mode lets nobody
    // open: changed through the descriptor that names the file looked at,
    // never through its name, at which a link or another file of this
    // user's may stand by then (where no descriptor names it, it stays shut).
    bool openUpUnopened (const PlainFile& lock, const struct stat& folder)
    {
       #if ZT6_NAMES_BY_DESCRIPTOR
        return lock.looked.isOpen() && mayOpenUp (lock.info)
            && ::chmod (("/proc/self/fd/" + std::to_string (lock.looked.get())).c_str(), lockModeIn (folder, lock.info)) == 0;
       #else
        juce::ignoreUnused (lock, folder);
        return false;
       #endif
    }

    // For writing, which a network file system needs for the lock; for
    // reading only where this user may not write it (another's lock file),
    // which is all a lock on a local file system needs. Made where nothing
    // stands, by this writer alone.
    PlainFile openForTheLock (const ReachedFile& lock)
    {
        for (;;)
        {
            auto opened = PlainFile::open (lock, O_RDWR);

            if (opened.problem == FileProblem::denied || opened.problem == FileProblem::readOnly)
            {
                auto forReading = PlainFile::open (lock, O_RDONLY);
                return forReading.problem == FileProblem::missing ? std::move (opened) : std::move (forReading);
            }

            if (opened.problem != FileProblem::missing)
                return opened;

            opened.descriptor.reset (::openat (lock.folder(), lock.name(), O_RDWR | O_CREAT | O_EXCL | openFlags, 0666));

            if (opened.descriptor.isOpen() || errno != EEXIST)
            {
                opened.problem = problemOf (opened.descriptor.isOpen() ? 0 : errno);
                return opened;
            }
        }
    }

    // Whether this user's rights as they stand (its effective ids and
    // capabilities) let it make, and so replace, files in the folder.
    bool mayMakeFilesIn (int folder)
    {
        return ::faccessat (folder, ".", W_OK | X_OK, AT_EACCESS) == 0;
    }

    bool keepsNoLocks (int error)
    {
        return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
    }
}

juce::String WriterLock::lockFileNameFor (const juce::String& fileName)
{
    return NameBeside::around (fileName, ".", ".lock");
}

bool WriterLock::standsBeside (const ReachedFile& file)
{
    return file.isReached() && file.sibling (lockFileNameFor (juce::String::fromUTF8 (file.name()))).look().isTaken();
}

// Only a file that may be written has a lock: none is made beside a device,
// a pipe, a socket or a folder a link names, which may be the machine's own.
WriterLock::WriterLock (const juce::File& file, int waitMilliseconds)
    : WriterLock (ReachedFile::reach (file, ReachedFile::Folders::madeWhenMissing), waitMilliseconds)
{
}

WriterLock::WriterLock (const ReachedFile& file, int waitMilliseconds)
{
    if ((whyNot = whatStandsInTheWay (file)) != FileProblem::none)
        return;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMilliseconds);
    const auto outcome = openLockFileBeside (file, deadline) ? lockBy (deadline) : Outcome::failed;
    held = outcome == Outcome::held;
    busy = outcome == Outcome::busy;
}

// Another writer's lock file is shut to this one only between its making
// and its opening up, which the wait covers.
bool WriterLock::openLockFileBeside (const ReachedFile& file, Deadline deadline)
{
    const auto lock = file.sibling (lockFileNameFor (juce::String::fromUTF8 (file.name())));
    lockPath = lock.path();
    struct stat folderInfo;

    if (::fstat (file.folder(), &folderInfo) != 0)
    {
        whyNot = problemOf (errno);
        return false;
    }

    const auto openingUpDeadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (openingUpMilliseconds);

    for (bool openedUp = false;;)
    {
        auto opened = openForTheLock (lock);

        // Told at once, whoever's it is: no lock file being made holds bytes.
        if (isNoLockFile (opened.info))
        {
            whyNot = FileProblem::lockNotALockFile;
            return false;
        }

        // What an earlier try on the way met (a lock file shut until it
        // opened up) is no longer so once the file is open.
        if (opened.isOpen())
        {
            descriptor = std::move (opened.descriptor);
            whyNot = FileProblem::none;
            break;
        }

        whyNot = opened.problem == FileProblem::notAFile ? FileProblem::lockNotAFile : opened.problem;

        // Only a lock file that stands there may open up: one that could not
        // be made is not waited on.
        if (opened.problem != FileProblem::denied || ! S_ISREG (opened.info.st_mode))
            return false;

        if (! openedUp && (openedUp = openUpUnopened (opened, folderInfo)))
            continue;

        // This user's own opens up by this writer's hand alone, through a
        // descriptor that names it: one that did not is not waited on.
        if (isOwnPlainFile (opened.info))
        {
            whyNot = FileProblem::lockShut;
            return false;
        }

        const auto now = std::chrono::steady_clock::now();

        if (now >= deadline || now >= openingUpDeadline)
        {
            // Another user's lock file stands in the way only of a writer the
            // folder lets replace the file: for any other, the folder does.
            whyNot = mayMakeFilesIn (file.folder()) ? FileProblem::lockNameTaken : FileProblem::denied;
            return false;
        }

        std::this_thread::sleep_for (pollInterval);
    }

    openUp (descriptor.get(), folderInfo);
    return true;
}

// A file system that keeps no locks at all leaves the writers as they were
// without one, rather than never writing.
WriterLock::Outcome WriterLock::lockBy (Deadline deadline)
{
    for (;;)
    {
        if (::flock (descriptor.get(), LOCK_EX | LOCK_NB) == 0 || keepsNoLocks (errno))
            return Outcome::held;

        if (errno == EWOULDBLOCK)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return Outcome::busy;

            std::this_thread::sleep_for (pollInterval);
        }
        else if (errno != EINTR)
        {
            whyNot = problemOf (errno);
            return Outcome::failed;
        }
    }
}
