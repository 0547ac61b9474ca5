#include "core/WriterLock.h"

#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

namespace
{
    constexpr auto pollInterval = std::chrono::milliseconds (5);

    // A lock file another user made may be open to reading only; a lock
    // taken through it serves as well.
    int openLockFile (const juce::File& lockFile)
    {
        const auto path = lockFile.getFullPathName();
        int descriptor = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);

        if (descriptor < 0 && errno == ENOENT && lockFile.getParentDirectory().createDirectory())
            descriptor = ::open (path.toRawUTF8(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);

        if (descriptor < 0 && errno == EACCES)
            descriptor = ::open (path.toRawUTF8(), O_RDONLY | O_CLOEXEC);

        return descriptor;
    }

    // A file system that keeps no locks (some network ones) leaves the writers
    // as they were without it, rather than never writing.
    bool keepsNoLocks (int error)
    {
        return error == ENOLCK || error == EOPNOTSUPP || error == EINVAL;
    }
}

juce::File WriterLock::lockFileOf (const juce::File& file)
{
    return file.getSiblingFile ("." + file.getFileName() + ".lock");
}

WriterLock::WriterLock (const juce::File& file, int waitMilliseconds)
{
    descriptor = openLockFile (lockFileOf (file));

    if (descriptor < 0)
        return;

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds (waitMilliseconds);

    for (;;)
    {
        if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0 || keepsNoLocks (errno))
        {
            held = true;
            return;
        }

        if (errno != EWOULDBLOCK && errno != EINTR)
            return;

        if (std::chrono::steady_clock::now() >= deadline)
            return;

        std::this_thread::sleep_for (pollInterval);
    }
}

WriterLock::~WriterLock()
{
    // Closing the only descriptor of the open lock file lets go of the lock.
    if (descriptor >= 0)
        ::close (descriptor);
}
