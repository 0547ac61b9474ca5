#pragma once

#include <memory>
#include <vector>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/HeldLibrary.h"
#include "arrangements/KeptList.h"
#include "arrangements/KeptListClaim.h"

// In the flow: as a library page opens, and whenever lists kept at the
// library's places are found later (KeptListSearch), the page takes up what
// was not written before: the state of pages that closed in this process
// (ClosedLibraryPages), whose list it continues, and the lists other pages
// kept (KeptList), each claimed (KeptListClaim) and made in the page's list
// as the write their page could not make would have made it. The claims are
// held until the library holds the list (DefaultLibrary's write), or the
// page's own kept list holds their changes; then those lists go.
class LibraryTakeUp
{
public:
    // The places of the library's lists as the page holds them.
    explicit LibraryTakeUp (HeldLibrary& library);

    // The lists found, each claimed where it can be, and those other pages
    // hold; the listings they were found in, where the files that cannot be
    // taken up are moved aside.
    struct Claimed
    {
        std::vector<std::unique_ptr<KeptListClaim>> lists;   // in the order they were kept
        std::vector<ReachedFile> held;
        std::vector<KeptList::Listing> listings;
    };

    Claimed claimAll (const KeptList::Found& found) const;

    // At the opening: continues the list of the first page that closed here
    // unsaved, while that page's own kept list is still its own (no other
    // page took it up): its state of the file and the list it showed, with
    // the changes of the pages that closed after it made in it. Whether it
    // did; the page reads the file itself where not.
    bool continueClosedPages (Claimed& claimed, DefaultLibrary& file, LibraryFile& list);

    // What the page is to say of the lists taken up, once their write was tried.
    struct Taken
    {
        int changedTheList = 0;                   // lists whose changes the list did not hold yet
        int unreadable = 0;                       // lists that could not be read whole
        int unreadableOfOthers = 0;               // those another user owns
        juce::Array<juce::File> unreadableKeptAs; // the backups made of those
    };

    // Makes the changes of the lists claimed (those of other pages) in the list.
    Taken takeUp (Claimed claimed, LibraryFile& list);

    // Backups made as the pages that closed here went, for the page to name.
    const juce::Array<juce::File>& backupsOfClosedPages() const noexcept { return closedBackups; }

    // Whether changes of the user's own, kept as a page closed here, are held
    // by another page (one of `held`) and still missing from the list: they
    // show once that page saved them.
    bool ownChangesHeldElsewhere (const LibraryFile& list, const std::vector<ReachedFile>& held) const;

    // The places the library's lists are kept in.
    const std::vector<KeptList::Place>& placesOfLists() const noexcept { return places; }

    // Whether any list taken up waits to go.
    bool holdsAny() const noexcept { return ! taken.empty(); }

    // Those lists, claimed, to go with the library's write.
    std::vector<KeptListClaim*> claims() const;

    // Their changes are in the library, or in a list that keeps them: they go.
    void dropTaken();

    // The page goes unsaved: the lists still claimed go with its state.
    std::vector<std::unique_ptr<KeptListClaim>> handOverTaken();

private:
    // The place a list was kept at: the one whose folder holds it.
    ReachedFile placeOf (const ReachedFile& list) const;

    // The list a page that closed here left at this path, in the place whose
    // folder holds it.
    ReachedFile listLeftAt (const juce::File& path) const;

    juce::File path;
    std::vector<KeptList::Place> places;
    std::vector<std::unique_ptr<KeptListClaim>> taken;
    std::vector<KeptList::Changes> ownNotFound;   // changes own lists kept, which another page took up
    juce::Array<juce::File> closedBackups;

    JUCE_DECLARE_NON_COPYABLE (LibraryTakeUp)
};
