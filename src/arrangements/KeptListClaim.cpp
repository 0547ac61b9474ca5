#include "arrangements/KeptListClaim.h"
#include "arrangements/KeptList.h"
#include "core/Backup.h"
#include "core/SameBytes.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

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
        struct stat opened;
        return ::fstat (held, &opened) == 0 && name.look().isSameFileAs (opened);
    }

    // Moves the kept list to the first free claimed name of the run, so that
    // a page that may not list the folder finds it there should its claimer
    // end before removing it.
    NumberedNames::Placed moveToAClaimedName (const ReachedFile& from, const ReachedFile& place, NumberedNames::Run& run)
    {
        return NumberedNames::moveToFirstFree (from, [&place] (int number) { return KeptList::claimedName (place, number); },
                                               run);
    }

    // Whether this user may remove the file from the folder that holds its
    // name, as the system judges it: one who may write in the folder, where a
    // folder with the sticky bit lets only the file's owner, the folder's and
    // root remove it. A list claimed where it stands is not moved, which
    // would have told that.
    bool mayRemove (const ReachedFile& name, const struct stat& file)
    {
        struct stat folder;
        const auto user = ::geteuid();

        return ::fstat (name.folder(), &folder) == 0 && ::faccessat (name.folder(), ".", W_OK | X_OK, AT_EACCESS) == 0
            && ((folder.st_mode & S_ISVTX) == 0 || file.st_uid == user || folder.st_uid == user || user == 0);
    }
}

std::unique_ptr<KeptListClaim> KeptListClaim::claim (const ReachedFile& kept, const ReachedFile& place)
{
    NumberedNames::Run claimedNames;
    return claim (kept, place, claimedNames);
}

std::unique_ptr<KeptListClaim> KeptListClaim::claim (const ReachedFile& kept, const ReachedFile& place,
                                                     NumberedNames::Run& claimedNames)
{
    auto locked = openLocked (kept);

    // Between the open and the lock, another page may have claimed this file
    // and a new list taken its name: only the file still at the name is claimed.
    if (! locked.isOpen() || ! holdsAt (locked.descriptor.get(), kept))
        return {};

    const auto info = locked.info;
    std::unique_ptr<KeptListClaim> claimed (new KeptListClaim (std::move (locked), kept, place));
    claimed->anotherUsers = info.st_uid != ::geteuid();
    claimed->listAtFirstSight = KeptList::beginsAsAList (claimed->file());

    // What holds no changes is not taken up: it is moved to a backup from
    // where it stands, or removed.
    if (KeptList::isAtAClaimedName (place, kept))
        return mayRemove (kept, info) ? std::move (claimed) : nullptr;

    if (! claimed->listAtFirstSight)
        return claimed;

    const auto to = moveToAClaimedName (kept, place, claimedNames);

    if (! to)
        return {};

    claimed->name = to.name;
    return claimed;
}

bool KeptListClaim::isHeld (const ReachedFile& kept)
{
    const auto opened = PlainFile::open (kept, O_RDONLY);
    return opened.isOpen() && ::flock (opened.descriptor.get(), LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

KeptListClaim::KeptListClaim (PlainFile locked, ReachedFile claimedAt, ReachedFile placeKeptAt)
    : opened (std::in_place, std::move (locked)), name (std::move (claimedAt)), keptAt (std::move (placeKeptAt))
{
}

std::optional<KeptList::Changes> KeptListClaim::readChanges()
{
    return opened.has_value() && listAtFirstSight ? KeptList::readWholeFrom (*opened) : std::nullopt;
}

bool KeptListClaim::holds (const juce::MemoryBlock& bytes)
{
    juce::MemoryBlock held;
    return opened.has_value() && opened->readAll (held, (juce::int64) bytes.getSize()) == FileRead::whole && sameBytes (held, bytes);
}

bool KeptListClaim::standsAtItsName() const
{
    return opened.has_value() && holdsAt (opened->descriptor(), name);
}

// Only the file claimed goes: another put at its name since is left.
bool KeptListClaim::remove()
{
    const bool went = ! standsAtItsName() || ::unlinkat (name.folder(), name.name(), 0) == 0;
    opened.reset();
    return went;
}

ReachedFile KeptListClaim::giveBack()
{
    if (standsAtItsName())
        if (const auto back = KeptList::moveUnderAKeptName (name, keptAt))
            name = back.name;

    release();
    return name;
}

// One gone from its name was moved or removed by something else.
FileWritten KeptListClaim::moveTo (const ReachedFile& to)
{
    if (! standsAtItsName())
        return { FileProblem::changedMeanwhile };

    const auto moved = moveWithoutReplacing (name, to);

    if (moved)
        name = to;

    return moved;
}

void KeptListClaim::moveBack()
{
    if (! standsAtItsName())
        return;

    NumberedNames::Run claimedNames;

    if (const auto to = moveToAClaimedName (name, keptAt, claimedNames))
        name = to.name;
}

bool KeptListClaim::liesOnTheFileSystemOf (const ReachedFile& name) const
{
    struct stat list, folder;
    return opened.has_value() && ::fstat (opened->descriptor(), &list) == 0 && name.isReached()
        && ::fstat (name.folder(), &folder) == 0 && list.st_dev == folder.st_dev;
}

// The list carried is locked before the file it was goes, so that no moment
// passes in which the changes are in no file this page holds.
FileWritten KeptListClaim::carryTo (const ReachedFile& to, const ReachedFile& place)
{
    if (! standsAtItsName())
        return { FileProblem::changedMeanwhile };

    juce::MemoryBlock content;

    if (opened->readAll (content, KeptList::largestFile) != FileRead::whole)
        return { opened->problem() };

    if (const auto made = createFileContent (to, content, place, S_IRUSR | S_IWUSR); ! made)
        return made;

    auto locked = openLocked (to);

    // Not opened for a cause of the system's, or locked by another page, or
    // no longer at its name, between its making and its locking.
    if (! locked.isOpen() || ! holdsAt (locked.descriptor.get(), to))
    {
        ::unlinkat (to.folder(), to.name(), 0);
        return { locked.problem != FileProblem::none ? locked.problem : FileProblem::changedMeanwhile };
    }

    ::unlinkat (name.folder(), name.name(), 0);
    opened.emplace (std::move (locked));
    name = to;
    keptAt = place;
    anotherUsers = false;
    return {};
}

Backup::Made KeptListClaim::moveToBackup (const ReachedFile& place, NumberedNames::Run& backups)
{
    if (! standsAtItsName())
        return {};

    const auto backedUp = Backup::moveAs (name, KeptList::keptName (place, 1), backups);

    if (backedUp)
        opened.reset();

    return backedUp;
}
