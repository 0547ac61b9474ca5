#include "core/WriterLock.h"
#include "core/FileContent.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{
    constexpr auto pollInterval = std::chrono::milliseconds (5);

    int openFolder (const juce::File& folder)
    {
        const auto path = folder.getFullPathName();
        int descriptor = ::open (path.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        if (descriptor < 0 && errno == ENOENT && folder.createDirectory())
            descriptor = ::open (path.toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

        return descriptor;
    }

    // A lock file its owner made before the file had its mode (or under a
    // narrow umask) is opened up as far as the file is, and takes its group,
    // by the owner's next lock; nobody else may change it.
    void giveAccessOfFile (int lockDescriptor, const juce::File& file)
    {
        struct stat lock, guarded;

        if (::fstat (lockDescriptor, &lock) != 0 || lock.st_uid != ::geteuid()
             || ::stat (file.getFullPathName().toRawUTF8(), &guarded) != 0 || ! S_ISREG (guarded.st_mode))
            return;

        if (lock.st_gid != guarded.st_gid)
            [[maybe_unused]] const auto groupGiven = ::fchown (lockDescriptor, (uid_t) -1, guarded.st_gid);

        const mode_t wanted = (guarded.st_mode & 0666) | S_IRUSR | S_IWUSR;

        if ((lock.st_mode & 07777) != wanted)
            ::fchmod (lockDescriptor, wanted);
    }

    // Opened for writing, which a network file system needs for the lock.
    int openLockFile (const juce::File& file)
    {
        const auto path = file.getSiblingFile ("." + file.getFileName() + ".lock").getFullPathName();
        const int descriptor = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);

        if (descriptor >= 0)
            giveAccessOfFile (descriptor, file);

        return descriptor;
    }

    bool keepsNoLocks (int error)
    {
        return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
    }
}

WriterLock::WriterLock (const juce::File& file, int waitMilliseconds)
{
    const auto real = fileBehindLinks (file);

    if (! real.has_value())
        return;

    descriptor = openFolder (real->getParentDirectory());
    auto outcome = lockWithin (waitMilliseconds, false);

    if (outcome == Outcome::failed)
    {
        if (descriptor >= 0)
            ::close (descriptor);

        descriptor = openLockFile (*real);
        outcome = lockWithin (waitMilliseconds, true);
    }

    held = outcome == Outcome::held;
    busy = outcome == Outcome::busy;
}

WriterLock::Outcome WriterLock::lockWithin (int waitMilliseconds, bool locklessServes)
{
    if (descriptor < 0)
        return Outcome::failed;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMilliseconds);

    for (;;)
    {
        if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0 || (locklessServes && keepsNoLocks (errno)))
            return Outcome::held;

        if (errno == EWOULDBLOCK)
        {
            if (std::chrono::steady_clock::now() >= deadline)
                return Outcome::busy;

            std::this_thread::sleep_for (pollInterval);
        }
        else if (errno != EINTR)
        {
            return Outcome::failed;
        }
    }
}

WriterLock::~WriterLock()
{
    // Closing the only descriptor of what is locked lets go of the lock.
    if (descriptor >= 0)
        ::close (descriptor);
}
