#include "arrangements/UnsavedListClaim.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/UnsavedLibraries.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Only a plain file is a kept list: whatever else stands at its name (a
    // device, which an open may set going, a pipe) is never opened.
    constexpr int openFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

    bool isPlainFile (const char* path)
    {
        struct stat info;
        return ::lstat (path, &info) == 0 && S_ISREG (info.st_mode);
    }

    // A network file system locks only what is open for writing.
    int openLocked (const char* path)
    {
        if (! isPlainFile (path))
            return -1;

        for (const int access : { O_RDONLY, O_RDWR })
        {
            const int descriptor = ::open (path, access | openFlags);

            if (descriptor < 0)
                return -1;

            if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0)
                return descriptor;

            const bool heldByAnother = errno == EWOULDBLOCK;
            ::close (descriptor);

            if (heldByAnother)
                return -1;
        }

        return -1;
    }

    bool sameFile (const struct stat& a, const struct stat& b)
    {
        return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
    }

    // Moves the kept list to the first claimed name where nothing stands, so
    // that a page that may not list the folder finds it there should its
    // claimer end before removing it: the name it took, or none.
    juce::File moveToAClaimedName (const juce::String& from, const juce::File& defaultFile)
    {
        for (int number = 1; number <= KeptAside::lastNumber; ++number)
        {
            const auto to = UnsavedLibraries::claimedName (defaultFile, number);

            if (::renameat2 (AT_FDCWD, from.toRawUTF8(), AT_FDCWD, to.getFullPathName().toRawUTF8(), RENAME_NOREPLACE) == 0)
                return to;

            if (errno == EEXIST)
                continue;

            if (errno != EINVAL && errno != ENOSYS)
                return {};

            // A file system that cannot move a file only to a free name (a network one).
            const auto unique = UnsavedLibraries::uniqueClaimedName (defaultFile);
            return ::rename (from.toRawUTF8(), unique.getFullPathName().toRawUTF8()) == 0 ? unique : juce::File();
        }

        return {};
    }
}

std::unique_ptr<UnsavedListClaim> UnsavedListClaim::claim (const juce::File& kept, const juce::File& defaultFile)
{
    const auto from = kept.getFullPathName();
    const int descriptor = openLocked (from.toRawUTF8());

    if (descriptor < 0)
        return {};

    // Between the open and the lock, another page may have claimed this file
    // and a new list taken its name: only the file still at the name is claimed.
    struct stat opened, there;

    if (::fstat (descriptor, &opened) != 0 || ! S_ISREG (opened.st_mode)
         || ::lstat (from.toRawUTF8(), &there) != 0 || ! sameFile (opened, there))
    {
        ::close (descriptor);
        return {};
    }

    const auto to = moveToAClaimedName (from, defaultFile);

    if (to == juce::File())
    {
        ::close (descriptor);
        return {};
    }

    std::unique_ptr<UnsavedListClaim> claimed (new UnsavedListClaim (descriptor, to));
    claimed->whole = readFileContent (to, claimed->content, UnsavedLibraries::largestFile) == FileRead::whole;
    return claimed;
}

UnsavedListClaim::Found UnsavedListClaim::claimAllBeside (const juce::File& defaultFile)
{
    Found found;

    for (const auto& kept : UnsavedLibraries::findBeside (defaultFile))
    {
        if (auto claimed = claim (kept, defaultFile))
            found.claimed.push_back (std::move (claimed));
        else if (isHeld (kept))
            found.held.add (kept);
    }

    return found;
}

bool UnsavedListClaim::isHeld (const juce::File& kept)
{
    const auto* path = kept.getFullPathName().toRawUTF8();
    const int descriptor = isPlainFile (path) ? ::open (path, O_RDONLY | openFlags) : -1;

    if (descriptor < 0)
        return false;

    const bool held = ::flock (descriptor, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close (descriptor);
    return held;
}

UnsavedListClaim::UnsavedListClaim (int lockedDescriptor, juce::File claimedAt)
    : descriptor (lockedDescriptor), path (std::move (claimedAt))
{
}

UnsavedListClaim::~UnsavedListClaim()
{
    if (descriptor >= 0)
        ::close (descriptor);
}

void UnsavedListClaim::remove()
{
    if (descriptor < 0)
        return;

    ::unlink (path.getFullPathName().toRawUTF8());
    ::close (descriptor);
    descriptor = -1;
}

juce::File UnsavedListClaim::keepAside (const juce::File& defaultFile)
{
    const auto backup = KeptAside::moveAs (path, UnsavedLibraries::firstName (defaultFile));

    if (backup != juce::File())
    {
        ::close (descriptor);
        descriptor = -1;
    }

    return backup;
}
