#pragma once

#include <memory>
#include <optional>
#include <vector>

#include <juce_core/juce_core.h>

#include "arrangements/KeptList.h"
#include "core/FileContent.h"
#include "core/Backup.h"

// In the flow: a kept list (KeptList) that one page claimed before taking it
// up: moved under a name of its own and locked for as long as that page
// holds it, so that no other page, in this process or another, reads, takes
// up or removes it meanwhile. What the page reads is what it claimed: the
// file it opened and locked, read through that descriptor, whatever stands
// at any name by then. The page removes it once what it read is written. A
// page that goes without that lets go of it: the file stays under the name
// it was claimed with, and the next page claims it there; the kernel lets go
// of the lock of a claimer that ended, however it ended.
//
// A claim holds its file open and nothing of its bytes: a page reads them
// when it takes the list up, one list at a time, and holds only a few
// claims at once, however many files stand at the names lists take.
class KeptListClaim
{
public:
    // Claims the kept list at the name, one of the place's: none when another
    // page holds it, or it cannot be opened, locked, or moved or removed (a
    // folder where only a file's owner may move it: a list that cannot be
    // removed is not taken up, not even once). A list at a claimed name (one
    // whose claimer ended), and a file whose first bytes are no list's, are
    // claimed where they stand; another list moves to the first free claimed
    // name of the run, for one that claims many in turn.
    static std::unique_ptr<KeptListClaim> claim (const ReachedFile& kept, const ReachedFile& place,
                                                 NumberedNames::Run& claimedNames);
    static std::unique_ptr<KeptListClaim> claim (const ReachedFile& kept, const ReachedFile& place);

    // Whether another page holds the kept list at the name now.
    static bool isHeld (const ReachedFile& kept);

    // The changes it holds, read now through the claim; none where it holds
    // none whole (KeptList::readFrom).
    std::optional<KeptList::Changes> readChanges();

    // Whether it holds exactly these bytes.
    bool holds (const juce::MemoryBlock& bytes);

    // The file claimed, to be read through the claim.
    OpenedFile& file() { return *opened; }

    // The name it is claimed under.
    const ReachedFile& claimedAt() const noexcept { return name; }

    // Whether its owner is another user.
    bool isAnotherUsers() const noexcept { return anotherUsers; }

    // What it held was written, or another file holds it: it goes, and the
    // claim with it. Whether it went (a folder may keep it where the user
    // may not remove it).
    bool remove();

    // Moves it, still claimed, to a name where nothing stands, in any folder
    // of its file system: whether it moved, or why not.
    FileWritten moveTo (const ReachedFile& to);

    // Moves it, still claimed, back under a claimed name of its place.
    void moveBack();

    // Whether it lies on the file system of the folder that holds the name,
    // where a rename reaches.
    bool liesOnTheFileSystemOf (const ReachedFile& name) const;

    // Carries it, read whole, to a name where nothing stands where no rename
    // reaches (another file system): written there with the rights a list
    // kept beside the library at `place` takes, it is the list from then on,
    // claimed there, at home at `place`, and the file it was goes. Whether it
    // was, or why not.
    FileWritten carryTo (const ReachedFile& to, const ReachedFile& place);

    // Lets go of it, and it stays where it is for the next page.
    void release() { opened.reset(); }

    // Lets go of it under a kept list's name of its place again, where the
    // next page takes it up as a page's that went: where it stands then.
    ReachedFile giveBack();

    // It cannot be taken up: backed up beside the place's lists,
    // the first free one of the run's backup names; it stays claimed when it
    // could not be moved.
    Backup::Made moveToBackup (const ReachedFile& place, NumberedNames::Run& backups);

private:
    KeptListClaim (PlainFile locked, ReachedFile claimedAt, ReachedFile placeKeptAt);

    // Whether the name still holds the file claimed.
    bool standsAtItsName() const;

    std::optional<OpenedFile> opened;   // locked; none once it went
    ReachedFile name, keptAt;   // where it is claimed, and the place its lists are kept at
    bool anotherUsers = false;
    bool listAtFirstSight = false;   // its first bytes are a list's (KeptList::beginsAsAList)

    JUCE_DECLARE_NON_COPYABLE (KeptListClaim)
};
