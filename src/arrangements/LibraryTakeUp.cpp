#include "arrangements/LibraryTakeUp.h"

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

LibraryTakeUp::Round::Round (KeptList::Found foundLists)
    : found (std::move (foundLists)), unreadable (found.listings)
{
}

LibraryTakeUp::Taken& LibraryTakeUp::Taken::operator+= (const Taken& more)
{
    changedTheList += more.changedTheList;
    unreadable += more.unreadable;
    unreadableOfOthers += more.unreadableOfOthers;
    unreadableKeptAs.addArray (more.unreadableKeptAs);
    unreadableHeldAlready.addArray (more.unreadableHeldAlready);
    tooLarge += more.tooLarge;
    notFiles += more.notFiles;
    return *this;
}

// The claims at each place take its claimed names in one run: among the
// names its listing found, where it was listed. placeOf gives each place as
// it holds it, by one descriptor of its folder.
std::unique_ptr<KeptListClaim> LibraryTakeUp::claim (Round& round, const ReachedFile& kept) const
{
    const auto place = placeOf (kept);
    auto run = std::find_if (round.claimedNames.begin(), round.claimedNames.end(), [&place] (const auto& names)
    {
        return names.first.folder() == place.folder();
    });

    if (run == round.claimedNames.end())
        run = round.claimedNames.insert (run, { place, { KeptList::namesListedAt (round.found.listings, place) } });

    return KeptListClaim::claim (kept, place, run->second);
}

// A closed page's own list is claimed where it left it. Another list found
// there is taken up as any other, by the first round.
int LibraryTakeUp::continueClosedPages (DefaultLibrary& file, LibraryFile& list)
{
    auto left = ClosedLibraryPages::takeUp (path);

    if (! left.has_value())
        return 0;

    closedBackups = left->backups;
    std::vector<ClosedLibraryPages::Unsaved> own;

    for (auto& unsaved : left->unsaved)
    {
        const auto leftAt = listLeftAt (unsaved.keptAt);
        auto claimed = leftAt.isReached() ? KeptListClaim::claim (leftAt, placeOf (leftAt)) : nullptr;
        const bool keptNone = unsaved.keptBytes.isEmpty();

        // It kept none, or that one is still there: no other page took it up.
        if (keptNone || (claimed != nullptr && claimed->holds (unsaved.keptBytes)))
        {
            if (! keptNone)
                unsaved.claimed.push_back (std::move (claimed));

            own.push_back (std::move (unsaved));
        }
        else if (auto changes = KeptList::changesIn (unsaved.keptBytes))
        {
            ownNotFound.push_back (std::move (*changes));
        }

        if (claimed != nullptr)
            foundWhereOwnWasLeft.push_back (std::move (claimed));
    }

    if (own.empty())
        return 0;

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

    return (int) own.size();
}

// Lists kept by pages of other processes (or of a plug-in since unloaded):
// their changes are made in the list, as the write their pages could not
// make would have made them. A file that holds none whole is backed up, as
// a damaged library is (UnreadableLists).
LibraryTakeUp::Taken LibraryTakeUp::takeUpNext (Round& round, LibraryFile& list)
{
    auto claims = std::move (foundWhereOwnWasLeft);
    foundWhereOwnWasLeft.clear();

    Taken result;

    while ((int) claims.size() < listsAtOnce && ! round.isOver())
    {
        const auto& kept = round.found.lists[round.next++];

        if (auto claimed = claim (round, kept))
            claims.push_back (std::move (claimed));
        else if (KeptListClaim::isHeld (kept))
            round.held.push_back (kept);
        else if (const auto look = kept.look(); look.isTaken() && ! look.isPlainFile())
            ++result.notFiles;
    }

    for (auto& claimed : claims)
    {
        const auto changes = claimed->readChanges();

        if (! changes.has_value())
        {
            ++result.unreadable;
            result.unreadableOfOthers += claimed->isAnotherUsers() ? 1 : 0;
            const auto backedUp = round.unreadable.backUp (*claimed, placeOf (claimed->claimedAt()));

            if (backedUp.backup != juce::File())
                (backedUp.heldAlready ? result.unreadableHeldAlready : result.unreadableKeptAs).add (backedUp.backup);

            continue;
        }

        if (list.imageSize() + LibraryFile::sizeOfEntries (changes->added) > LibraryFile::largestFile)
        {
            ++result.tooLarge;
            claimed->giveBack();
            continue;
        }

        if (KeptList::makeIn (list, *changes))
            ++result.changedTheList;

        taken.push_back (std::move (claimed));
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
