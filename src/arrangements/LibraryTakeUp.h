#pragma once

#include <memory>
#include <vector>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/HeldLibrary.h"
#include "arrangements/KeptList.h"
#include "arrangements/KeptListClaim.h"
#include "arrangements/UnreadableLists.h"

// In the flow: as a library page opens, and whenever lists kept at the
// library's places are found later (KeptListSearch), the page takes up what
// was not written before: the state of pages that closed in this process
// (ClosedLibraryPages), whose list it continues, and the lists other pages
// kept (KeptList), each claimed (KeptListClaim) and made in the page's list
// as the write their page could not make would have made it. The claims are
// held until the library holds the list (DefaultLibrary's write), or the
// page's own kept list holds their changes; then those lists go.
//
// The lists found are taken up a few at a time (a round), each read alone:
// however many files stand at their names, and however large, a page holds
// only a few of them open, and one in memory.
class LibraryTakeUp
{
public:
    // The places of the library's lists as the page holds them.
    explicit LibraryTakeUp (HeldLibrary& library);

    // The lists found at the library's places, as they are taken up in turn.
    class Round
    {
    public:
        explicit Round (KeptList::Found found);

        bool isOver() const noexcept { return next >= found.lists.size(); }

        // Those other pages held.
        const std::vector<ReachedFile>& heldByOthers() const noexcept { return held; }

    private:
        friend class LibraryTakeUp;

        KeptList::Found found;
        size_t next = 0;
        std::vector<std::pair<ReachedFile, NumberedNames::Run>> claimedNames;   // a run for each place
        UnreadableLists unreadable;
        std::vector<ReachedFile> held;
    };

    // How many lists a round claims at once.
    static constexpr int listsAtOnce = 8;

    // At the opening: continues the list of the first page that closed here
    // unsaved, while that page's own kept list is still its own (it claims it
    // where that page left it): its state of the file and the list it showed,
    // with the changes of the pages that closed after it made in it. How
    // many pages' lists it continued: none where the page reads the file
    // itself.
    int continueClosedPages (DefaultLibrary& file, LibraryFile& list);

    // What the page is to say of the lists taken up, once their write was tried.
    struct Taken
    {
        int changedTheList = 0;                   // lists whose changes the list did not hold yet
        int unreadable = 0;                       // files that held no list whole
        int unreadableOfOthers = 0;               // those another user owns
        juce::Array<juce::File> unreadableKeptAs; // the backups those were moved to
        juce::Array<juce::File> unreadableHeldAlready; // the backups that held the bytes of those that went
        int tooLarge = 0;                         // lists left as they are: with their changes, the library would be
                                                  // larger than the plug-in reads it back
        int notFiles = 0;                         // what stands at lists' names that is not a plain file: left as it is

        Taken& operator+= (const Taken& more);
    };

    // Claims the round's next few lists (those of other pages) and makes
    // their changes in the list; a file that holds none whole is backed up,
    // and a list whose changes would make the library larger than the
    // plug-in reads it back is left for later.
    Taken takeUpNext (Round& round, LibraryFile& list);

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

    // Claims the list found at the name, in the run of claimed names of its place.
    std::unique_ptr<KeptListClaim> claim (Round& round, const ReachedFile& kept) const;

    juce::File path;
    std::vector<KeptList::Place> places;
    std::vector<std::unique_ptr<KeptListClaim>> taken;
    std::vector<KeptList::Changes> ownNotFound;   // changes own lists kept, which another page took up
    std::vector<std::unique_ptr<KeptListClaim>> foundWhereOwnWasLeft;   // another list, for the first round to take up
    juce::Array<juce::File> closedBackups;

    JUCE_DECLARE_NON_COPYABLE (LibraryTakeUp)
};
