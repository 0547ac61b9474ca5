#pragma once

#include <dirent.h>
#include <fcntl.h>
#include <optional>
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
// name, or under whatever name in its folder the code under test moved it to
// (a backup, say), found by the file's identity, which a move keeps. So no
// file is left that the user running the tests cannot read or delete.
class ScopedUnreadableFile
{
public:
    explicit ScopedUnreadableFile (juce::File f) : file (std::move (f))
    {
        struct stat info;

        if (::stat (path(), &info) == 0)
        {
            oldMode = info.st_mode & 07777;
            device = info.st_dev;
            inode = info.st_ino;
        }

        ::chmod (path(), 0);
        ordinaryRights.emplace();
    }

    ~ScopedUnreadableFile()
    {
        ordinaryRights.reset();
        const auto folder = file.getParentDirectory().getFullPathName();

        if (DIR* listing = ::opendir (folder.toRawUTF8()))
        {
            while (const auto* entry = ::readdir (listing))
            {
                const auto name = folder + "/" + juce::String::fromUTF8 (entry->d_name);
                struct stat info;

                if (::lstat (name.toRawUTF8(), &info) == 0 && info.st_dev == device && info.st_ino == inode)
                    ::chmod (name.toRawUTF8(), oldMode);
            }

            ::closedir (listing);
        }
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
    dev_t device = 0;
    ino_t inode = 0;
    std::optional<ScopedOrdinaryRights> ordinaryRights;

    JUCE_DECLARE_NON_COPYABLE (ScopedUnreadableFile)
};

// Skips the running test, with the reason, where the file stays readable.
#define SKIP_UNLESS_UNREADABLE(unreadable)                                                          \
    if (! (unreadable).denies())                                                                      \
        GTEST_SKIP() << "this process reads a file whatever its mode (it keeps the rights to read any " \
                        "file), so no file can be made unreadable to it"
