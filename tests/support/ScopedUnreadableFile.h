#pragma once

#include <fcntl.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "support/ScopedOrdinaryRights.h"

// A file the calling thread cannot read while the object lives: its mode
// gives no one the right to read it, and the thread lays down the rights by
// which root reads every file anyway (its effective set only, so they come
// back afterwards). Works for root as for any other user. Only the calling
// thread is affected.
//
// At its end the file gets its mode back wherever it stands: under its own
// name, or under whatever name the code under test moved it to (a backup,
// say). It is held open meanwhile, which finds it however it moved, and keeps
// its number from being given to any other file. So no file is left that the
// user running the tests cannot read or delete.
class ScopedUnreadableFile
{
public:
    explicit ScopedUnreadableFile (juce::File f) : file (std::move (f))
    {
        struct stat info;
        held = ::open (path(), O_PATH | O_CLOEXEC);

        if (held >= 0 && ::fstat (held, &info) == 0)
            oldMode = info.st_mode & 07777;

        ::chmod (path(), 0);
        ordinaryRights.emplace();
    }

    ~ScopedUnreadableFile()
    {
        ordinaryRights.reset();

        if (held < 0)
            return;

        // A descriptor opened only to hold the file takes no mode of its own: its name under /proc does.
        ::chmod (("/proc/self/fd/" + std::to_string (held)).c_str(), oldMode);
        ::close (held);
    }

    // Whether an open for reading now fails, as it would for the instance.
    // Where it does not (a process that keeps its rights to read any file
    // whatever its thread lays down), the test that needs it cannot run.
    bool denies() const
    {
        const int descriptor = ::open (path(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);

        if (descriptor < 0)
            return errno == EACCES;

        ::close (descriptor);
        return false;
    }

private:
    const char* path() const { return file.getFullPathName().toRawUTF8(); }

    const juce::File file;
    mode_t oldMode = 0644;
    int held = -1;
    std::optional<ScopedOrdinaryRights> ordinaryRights;

    JUCE_DECLARE_NON_COPYABLE (ScopedUnreadableFile)
};

// Skips the running test, with the reason, where the file stays readable.
#define SKIP_UNLESS_UNREADABLE(unreadable)                                                          \
    if (! (unreadable).denies())                                                                      \
        GTEST_SKIP() << "this process reads a file whatever its mode (it keeps the rights to read any " \
                        "file), so no file can be made unreadable to it"
