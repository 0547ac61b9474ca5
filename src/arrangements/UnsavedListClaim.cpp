#include "arrangements/UnsavedListClaim.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/UnsavedLibraries.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // Two library images and their counts.
    constexpr juce::int64 largestKeptList = 2 * LibraryFile::largestFile + 64;

    // A network file system locks only what is open for writing.
    int openLocked (const char* path)
    {
        for (const int access : { O_RDONLY, O_RDWR })
        {
            const int descriptor = ::open (path, access | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);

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
    const auto to = UnsavedLibraries::claimedName (defaultFile);

    if (::fstat (descriptor, &opened) != 0 || ! S_ISREG (opened.st_mode)
         || ::lstat (from.toRawUTF8(), &there) != 0 || ! sameFile (opened, there)
         || ::rename (from.toRawUTF8(), to.getFullPathName().toRawUTF8()) != 0)
    {
        ::close (descriptor);
        return {};
    }

    std::unique_ptr<UnsavedListClaim> claimed (new UnsavedListClaim (descriptor, to, kept));
    claimed->whole = readFileContent (to, claimed->content, largestKeptList) == FileRead::whole;
    return claimed;
}

UnsavedListClaim::UnsavedListClaim (int lockedDescriptor, juce::File claimedAt, juce::File foundAs)
    : descriptor (lockedDescriptor), path (std::move (claimedAt)), found (std::move (foundAs))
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
