#include "arrangements/LibraryTakeUp.h"
#include "arrangements/UnreadableLists.h"
#include "core/SameBytes.h"

LibraryTakeUp::LibraryTakeUp (HeldLibrary& library)
    : path (library.path()), places (library.placesOfLists())
{
}

ReachedFile LibraryTakeUp::placeOf (const ReachedFile& list) const
{
    for (const auto& place : places)
        if (reachSameFolder (place.library, list))
            return place.library;

    return places.empty() ? ReachedFile() : places.front().library;
}

ReachedFile LibraryTakeUp::listLeftAt (const juce::File& list) const
{
    for (const auto& place : places)
        if (place.library.path().getParentDirectory() == list.getParentDirectory())
            return place.library.sibling (list.getFileName());

    return {};
}

// The claims at each place take its claimed names in one run: among the
// names its listing found, where it was listed. placeOf gives each place as
// it holds it, by one descriptor of its folder.
LibraryTakeUp::Claimed LibraryTakeUp::claimAll (const KeptList::Found& found) const
{
    Claimed claimed;
    claimed.listings = found.listings;
    std::vector<std::pair<ReachedFile, NumberedNames::Run>> claimedNames;

    for (const auto& kept : found.lists)
    {
        const auto place = placeOf (kept);
        auto run = std::find_if (claimedNames.begin(), claimedNames.end(), [&place] (const auto& names)
        {
            return names.first.folder() == place.folder();
        });

        if (run == claimedNames.end())
            run = claimedNames.insert (run, { place, { KeptList::namesListedAt (found.listings, place) } });

        if (auto claim = KeptListClaim::claim (kept, place, run->second))
            claimed.lists.push_back (std::move (claim));
        else if (KeptListClaim::isHeld (kept))
            claimed.held.push_back (kept);
    }

    return claimed;
}

namespace
{
    using Claims = std::vector<std::unique_ptr<KeptListClaim>>;

    // A list this process kept and still finds is a closed page's own: the
    // page's state stands for it, and it goes with the claims that state
    // holds. Whether the state stands: it kept none, or that one is still
    // there (no other page took it up).
    bool stillOwnsItsKeptList (ClosedLibraryPages::Unsaved& unsaved, Claims& claimed)
    {
        if (unsaved.keptBytes.isEmpty())
            return true;

        const auto own = std::find_if (claimed.begin(), claimed.end(), [&unsaved] (const auto& claim)
        {
            return claim->readWhole() && sameBytes (claim->bytes(), unsaved.keptBytes);
        });

        if (own == claimed.end())
            return false;

        unsaved.claimed.push_back (std::move (*own));
        claimed.erase (own);
        return true;
    }
}

// A closed page's own list is claimed where it left it too: a folder that
// cannot be listed tells it only later.
bool LibraryTakeUp::continueClosedPages (Claimed& claimed, DefaultLibrary& file, LibraryFile& list)
{
    auto left = ClosedLibraryPages::takeUp (path);

    if (! left.has_value())
        return false;

    closedBackups = left->backups;
    std::vector<ClosedLibraryPages::Unsaved> own;

    for (auto& unsaved : left->unsaved)
    {
        const auto leftAt = listLeftAt (unsaved.keptAt);

        if (leftAt.isReached())
            if (auto claim = KeptListClaim::claim (leftAt, placeOf (leftAt)))
                claimed.lists.push_back (std::move (claim));

        if (stillOwnsItsKeptList (unsaved, claimed.lists))
            own.push_back (std::move (unsaved));
        else if (auto changes = KeptList::changesIn (unsaved.keptBytes))
            ownNotFound.push_back (std::move (*changes));
    }

    if (own.empty())
        return false;

    // The first page's list, with what it knew of the file and what other
    // writers wrote to it since; the changes of the pages that closed after
    // it made in it, in turn, as their writes would have made them. Made on
    // the file's entries as they are now, a change another page counted from
    // a later read of the file (the deletion of an entry the first page never
    // saw) stands in the merge of the page's write.
    file.continueFrom (std::move (own.front().file));
    list.takeImage (own.front().image);
    list.modified = true;
    file.catchUp (list);

    for (auto& unsaved : own)
    {
        if (&unsaved != &own.front())
        {
            LibraryFile earlier;
            earlier.takeImage (unsaved.image);
            KeptList::makeIn (list, KeptList::changesBetween (unsaved.file.base, earlier));
        }

        for (auto& claim : unsaved.claimed)
            taken.push_back (std::move (claim));
    }

    return true;
}

// Lists kept by pages of other processes (or of a plug-in since unloaded):
// their changes are made in the list, as the write their pages could not
// make would have made them. One that cannot be read whole is backed up, as
// a damaged library is, once for its bytes (UnreadableLists).
LibraryTakeUp::Taken LibraryTakeUp::takeUp (Claimed claimed, LibraryFile& list)
{
    Taken result;
    UnreadableLists unreadable (claimed.listings);

    for (auto& claim : claimed.lists)
    {
        const auto changes = claim->readWhole() ? KeptList::changesIn (claim->bytes()) : std::nullopt;

        if (! changes.has_value())
        {
            ++result.unreadable;
            result.unreadableOfOthers += claim->isAnotherUsers() ? 1 : 0;
            const auto backup = unreadable.backUp (*claim, placeOf (claim->claimedAt()));

            if (backup != juce::File())
                result.unreadableKeptAs.add (backup);

            continue;
        }

        if (KeptList::makeIn (list, *changes))
            ++result.changedTheList;

        taken.push_back (std::move (claim));
    }

    return result;
}

bool LibraryTakeUp::ownChangesHeldElsewhere (const LibraryFile& list, const std::vector<ReachedFile>& held) const
{
    return std::any_of (ownNotFound.begin(), ownNotFound.end(), [&] (const KeptList::Changes& ours)
    {
        LibraryFile shown;
        shown.takeImage (list.image());
        return KeptList::anyCarries (held, ours) && KeptList::makeIn (shown, ours);
    });
}

std::vector<KeptListClaim*> LibraryTakeUp::claims() const
{
    std::vector<KeptListClaim*> lists;

    for (const auto& claim : taken)
        lists.push_back (claim.get());

    return lists;
}

void LibraryTakeUp::dropTaken()
{
    for (auto& claim : taken)
        claim->remove();

    taken.clear();
}

std::vector<std::unique_ptr<KeptListClaim>> LibraryTakeUp::handOverTaken()
{
    return std::move (taken);
}
