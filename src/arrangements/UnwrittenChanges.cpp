#include "arrangements/UnwrittenChanges.h"
#include "core/SameBytes.h"

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    // What may stand at the library's name in a folder that keeps its lists:
    // nothing, its file, or (in the user's own folder) the user's link to it.
    // Nothing is kept beside a device, a pipe, a socket or a folder, nor in
    // the folder a link to one names (/dev, say).
    bool keepsLists (const ReachedFile& place, bool linkAllowed)
    {
        const auto look = place.look();
        return place.isReached() && (look.isFree() || look.isPlainFile() || (linkAllowed && look.isLink()));
    }
}

UnwrittenChanges::KeptAt UnwrittenChanges::keep (const KeptList::Changes& changes)
{
    KeptAt kept;
    kept.changes = changes.count();

    if (changes.isEmpty())
    {
        written();
        return kept;
    }

    // A write tried again keeps what it kept already.
    const auto bytes = KeptList::imageOf (changes);

    if (ownName.isReached() && sameBytes (bytes, ownBytes))
        return ownKept;

    const auto places = library.placesOfLists (true);
    kept.problem = places.empty() ? library.file (true).problem() : FileProblem::notAFile;

    for (const auto& place : places)
    {
        if (! keepsLists (place.library, place.usersOwnFolder))
            continue;

        const auto made = KeptList::keep (place.library, bytes, place.usersOwnFolder);

        if (! made)
        {
            kept.problem = made.problem;
            continue;
        }

        // The list kept before goes once this one is claimed: no moment
        // passes without the changes kept.
        auto claimed = KeptListClaim::claim (made.name, place.library);
        removeOwn();
        ownName = claimed != nullptr ? claimed->claimedAt() : made.name;
        ownPlace = place.library;
        own = std::move (claimed);
        ownBytes = bytes;
        kept.where = place.usersOwnFolder ? Where::inTheUsersFolder : Where::besideTheLibrary;
        kept.folder = made.name.path().getParentDirectory();
        kept.problem = FileProblem::none;
        ownKept = kept;
        return kept;
    }

    return kept;
}

void UnwrittenChanges::removeOwn()
{
    if (own != nullptr)
    {
        own->remove();
    }
    else if (ownName.isReached())
    {
        juce::MemoryBlock there;

        if (OpenedFile (ownName).readAll (there, KeptList::largestFile) == FileRead::whole && sameBytes (there, ownBytes))
            ::unlinkat (ownName.folder(), ownName.name(), 0);
    }

    own.reset();
    ownName = ownPlace = {};
    ownBytes.reset();
}

void UnwrittenChanges::written()
{
    removeOwn();
}

// Moved back under the first free kept list's name while still claimed, so
// that no other page meets it half-way. A write may have moved it since it was
// kept (see KeptListsWrite): it is where its claim holds it.
UnwrittenChanges::Left UnwrittenChanges::leave()
{
    if (! ownName.isReached())
        return {};

    const Left left { (own != nullptr ? own->giveBack() : ownName).path(), ownBytes };

    own.reset();
    ownName = ownPlace = {};
    ownBytes.reset();
    return left;
}
