#pragma once

#include <memory>

#include "arrangements/HeldLibrary.h"
#include "arrangements/KeptList.h"
#include "arrangements/KeptListClaim.h"

// In the flow: what a library page changed that the library could not take
// (DefaultLibrary's write failed, or another writer held the library all the
// short wait) is kept at once as the page's own kept list (KeptList): beside
// the library, else in the user's own folder. The page holds it claimed while
// it lives, so that no other page takes it up meanwhile, and leaves it for
// the next page as it goes; once the library holds the page's list, it goes.
// Where no place takes it, the page says how many changes are not saved.
class UnwrittenChanges
{
public:
    // The places of the library's lists as the page holds them.
    explicit UnwrittenChanges (HeldLibrary& defaultLibrary) : library (defaultLibrary) {}

    enum class Where { nowhere, besideTheLibrary, inTheUsersFolder };

    struct KeptAt
    {
        Where where = Where::nowhere;
        juce::File folder;                          // the folder that holds them
        int changes = 0;                            // how many
        FileProblem problem = FileProblem::none;    // kept nowhere: why
    };

    // Keeps these changes (all the page's since it read the library) in
    // place of those it kept before, where they differ. Nothing is kept of no changes.
    KeptAt keep (const KeptList::Changes& changes);

    // The library holds them: the list kept goes.
    void written();

    // The list kept, claimed, to go with the library's write; none where none
    // is, or it could not be claimed.
    KeptListClaim* ownClaim() const noexcept { return own.get(); }

    // The page goes: the list kept stays for the next page, under a kept
    // list's name again. Where, and its bytes; none when nothing is kept.
    struct Left
    {
        juce::File at;
        juce::MemoryBlock bytes;
    };

    Left leave();

private:
    // The list kept last goes: the one claimed, or, where it could not be
    // claimed (a file system that keeps no locks), the one at its name while
    // it holds what was kept there.
    void removeOwn();

    HeldLibrary& library;
    std::unique_ptr<KeptListClaim> own;   // claimed while the page lives
    ReachedFile ownName, ownPlace;
    juce::MemoryBlock ownBytes;
    KeptAt ownKept;

    JUCE_DECLARE_NON_COPYABLE (UnwrittenChanges)
};
