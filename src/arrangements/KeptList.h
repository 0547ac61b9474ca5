#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "arrangements/LibraryFile.h"
#include "core/FileContent.h"
#include "core/FileProblem.h"
#include "core/NumberedNames.h"
#include "core/ReachedFile.h"

// In the flow: what a library page changed and the library could not take
// is kept as a list of changes (this file: its format, its names, the places
// it is kept in, how it is found and made). A page later claims such a list
// (KeptListClaim) and takes it up into its own list (LibraryTakeUp), which
// the library's write then holds (DefaultLibrary).
//
// The file: the 20 bytes "ZT6 library changes\n", then two library images,
// each after its byte count as a SevenBitLength (ten zero bytes for an empty
// image): the entries the page removed, then the ones it added, in its list's
// order (an entry renamed is one of each). Nothing follows. A file without
// the marker is a list kept whole, as earlier versions kept it: its entries
// count as added.
//
// Its names, beside the library "Lib.zt6arrlib": "Lib unsaved.zt6arrlib",
// "Lib unsaved(2).zt6arrlib"... as kept; "Lib unsaved taken 1.zt6arrlib"...
// while a page holds it claimed; cut short where the library's name is long
// (NameBeside). Its places: beside the file the library's
// path names (its links followed), and, where that folder takes none, the
// user's own folder, the one the path itself names ("~/Velmar ZT6").
namespace KeptList
{
    // Two library images and their counts.
    constexpr juce::int64 largestFile = 2 * LibraryFile::largestFile + 64;

    struct Changes
    {
        juce::OwnedArray<juce::MemoryBlock> removed, added;

        bool isEmpty() const { return removed.isEmpty() && added.isEmpty(); }

        // How many entries were added, deleted or renamed (a rename, one
        // removed and one added with the same arrangement, counts once).
        int count() const;
    };

    // What the list changed since it held the entries of `readImage`.
    Changes changesBetween (const juce::MemoryBlock& readImage, const LibraryFile& list);

    // The kept file's bytes for the changes.
    juce::MemoryBlock imageOf (const Changes& changes);

    // The changes a kept file's bytes hold; nothing when they do not hold them
    // whole (cut short, or no kept list at all).
    std::optional<Changes> changesIn (const juce::MemoryBlock& bytes);

    // Whether a file's first bytes are a list's, as far as they tell: the
    // marker and the counts of its two images, which add up to its size, or
    // (a list kept whole) a library's count and first entry's length. Files of
    // any size and number may stand at the names lists take: one that holds
    // none costs a few bytes read.
    bool beginsAsAList (OpenedFile& file);

    // The changes a file holds, read whole only where its first bytes are a
    // list's; nothing where it holds none whole.
    std::optional<Changes> readFrom (OpenedFile& file);

    // The same, for a file whose first bytes were judged a list's already.
    std::optional<Changes> readWholeFrom (OpenedFile& file);

    // Makes the changes in the library as a write merges this page's changes
    // into the file another instance changed: whether the library changed.
    bool makeIn (LibraryFile& library, const Changes& changes);

    // Whether one of the kept files holds every change of `ours` (it took up
    // the list that held them, or is that list): none that cannot be read
    // whole counts.
    bool anyCarries (const std::vector<ReachedFile>& keptFiles, const Changes& ours);

    //==============================================================================
    // The places a library's lists are kept in, each as the library's name
    // in that folder: beside the file its path names first, then the user's
    // own folder where that is another folder (HeldLibrary holds them).
    struct Place
    {
        ReachedFile library;
        bool usersOwnFolder = false;
    };

    // The name, numbered from 1, under which a list is kept at the place.
    ReachedFile keptName (const ReachedFile& place, int number);

    // The name, numbered from 1, under which a page holds a list it claimed.
    ReachedFile claimedName (const ReachedFile& place, int number);

    // Whether the list stands at a name a page holds a list it claimed under.
    bool isAtAClaimedName (const ReachedFile& place, const ReachedFile& list);

    // Whether a file name is one a list takes, kept or claimed, beside the
    // library whose name it was made from: no library is saved under one.
    bool isNameOfAList (const juce::String& fileName);

    // Moves a list back under the first kept list's name at the place where
    // nothing stands, never over what stands at one.
    NumberedNames::Placed moveUnderAKeptName (const ReachedFile& list, const ReachedFile& place);
    NumberedNames::Placed moveUnderAKeptName (const ReachedFile& list, const ReachedFile& place, NumberedNames::Run& run);

    // The lists at the place, in the order they were kept, those claimed
    // after them, among the names a listing of the place's folder found.
    std::vector<ReachedFile> listsAmong (const ReachedFile& place, const juce::StringArray& names);

    // The names a listing found in the folder of a place, and those placed
    // there since: a page that claims lists and moves files aside there
    // finds free names among them, without a look at each.
    struct Listing
    {
        ReachedFile place;
        std::shared_ptr<NumberedNames::Listed> names;
    };

    // The names the listing of the place's folder found: none where it was
    // not listed.
    std::shared_ptr<NumberedNames::Listed> namesListedAt (const std::vector<Listing>& listings, const ReachedFile& place);

    // The lists found at the places, and the listings they were found in:
    // none for lists looked up name by name.
    struct Found
    {
        Found (std::vector<ReachedFile> lookedUp = {}) : lists (std::move (lookedUp)) {}

        std::vector<ReachedFile> lists;
        std::vector<Listing> listings;
    };

    // The same where the folder cannot be listed: each name a list can take
    // is looked at, from the lowest number, which takes as long as thousands
    // of looks take. `found` is given each list as the look finds it; `stop`
    // ends the looking early.
    void lookUpAt (const ReachedFile& place, const std::atomic<bool>& stop,
                   const std::function<void (const ReachedFile& list)>& found);

    // Keeps the bytes at the place (the library's name in that folder) under
    // the first free name: beside the library with the library's rights, and
    // readable and writable by its owner all the same (a library whose rights
    // shut the user out must not shut the user out of the changes it could
    // not take); in the user's own folder for the user alone. The list made,
    // or why none was.
    NumberedNames::Placed keep (const ReachedFile& place, const juce::MemoryBlock& bytes, bool inUsersOwnFolder = false);
}
