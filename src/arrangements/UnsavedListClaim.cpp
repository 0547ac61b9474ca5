#include "arrangements/UnsavedListClaim.h"
#include "arrangements/UnsavedLibraries.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace
{
    // Only a plain file is a kept list: whatever else stands at its name (a
    // device, which an open may set going, a pipe) is never opened. A network
    // file system locks only what is open for writing.
    PlainFile openLocked (const ReachedFile& kept)
    {
        for (const int access : { O_RDONLY, O_RDWR })
        {
            auto opened = PlainFile::open (kept, access);

            if (! opened.isOpen() || ::flock (opened.descriptor.get(), LOCK_EX | LOCK_NB) == 0)
                return opened;

            if (errno == EWOULDBLOCK)
                return {};
        }

        return {};
    }

    bool holdsAt (int held, const ReachedFile& name)
    {
        struct stat opened, there;
        return ::fstat (held, &opened) == 0 && name.lookAt (there) == 0 && opened.st_dev == there.st_dev
            && opened.st_ino == there.st_ino;
    }

    // Moves the kept list to the first claimed name where nothing stands, so
    // that a page that may not list the folder finds it there should its
    // claimer end before removing it: the name it took, or none.
    std::optional<ReachedFile> moveToAClaimedName (const ReachedFile& from, const ReachedFile& defaultFile)
    {
        for (int number = 1; number <= KeptAside::lastNumber; ++number)
        {
            const auto to = UnsavedLibraries::claimedName (defaultFile, number);
            const int error = renameToAFreeName (from, to);

            if (error == 0)
                return to;

            if (error == EEXIST)
                continue;

            if (error != EINVAL && error != ENOSYS && error != ENOTSUP)
                return {};

            // A file system that cannot move a file only to a free name (a network one).
            const auto unique = UnsavedLibraries::uniqueClaimedName (defaultFile);

            if (::renameat (from.folder(), from.name(), unique.folder(), unique.name()) != 0)
                return {};

            return unique;
        }

        return {};
    }
}

std::unique_ptr<UnsavedListClaim> UnsavedListClaim::claim (const ReachedFile& kept, const ReachedFile& defaultFile)
{
    auto locked = openLocked (kept);

    // Between the open and the lock, another page may have claimed this file
    // and a new list taken its name: only the file still at the name is claimed.
    if (! locked.isOpen() || ! holdsAt (locked.descriptor.get(), kept))
        return {};

    const auto to = moveToAClaimedName (kept, defaultFile);

    if (! to.has_value())
        return {};

    std::unique_ptr<UnsavedListClaim> claimed (new UnsavedListClaim (std::move (locked), *to));
    claimed->whole = claimed->opened->readAll (claimed->content, UnsavedLibraries::largestFile) == FileRead::whole;
    return claimed;
}

UnsavedListClaim::Found UnsavedListClaim::claimAllBeside (const ReachedFile& defaultFile)
{
    Found found;

    for (const auto& kept : UnsavedLibraries::findBeside (defaultFile))
    {
        if (auto claimed = claim (kept, defaultFile))
            found.claimed.push_back (std::move (claimed));
        else if (isHeld (kept))
            found.held.push_back (kept);
    }

    return found;
}

bool UnsavedListClaim::isHeld (const ReachedFile& kept)
{
    const auto opened = PlainFile::open (kept, O_RDONLY);
    return opened.isOpen() && ::flock (opened.descriptor.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

UnsavedListClaim::UnsavedListClaim (PlainFile locked, ReachedFile claimedAt)
    : opened (std::in_place, std::move (locked)), name (std::move (claimedAt))
{
}

bool UnsavedListClaim::standsAtItsName() const
{
    return opened.has_value() && holdsAt (opened->descriptor(), name);
}

// Only the file claimed goes: another put at its name since is left.
void UnsavedListClaim::remove()
{
    if (standsAtItsName())
        ::unlinkat (name.folder(), name.name(), 0);

    opened.reset();
}

juce::File UnsavedListClaim::keepAside (const ReachedFile& defaultFile)
{
    if (! standsAtItsName())
        return {};

    const auto backup = KeptAside::moveAs (name, UnsavedLibraries::firstName (defaultFile)).backup;

    if (backup != juce::File())
        opened.reset();

    return backup;
}
