#pragma once

#include <optional>
#include <vector>

#include "arrangements/LibraryFile.h"
#include "core/ReachedFile.h"

// What a library page could not write to the default library file as it went
// (another writer held the file all the wait, or the write failed), kept
// beside that file as "Lib unsaved.zt6arrlib", "Lib unsaved(2).zt6arrlib"...
// (beside the file its links name, as a backup is), so that what the user
// did outlives the plug-in. Each holds what its page changed against the list
// it read, not the whole list: the next page that opens on the default file
// makes those changes in its own list through the library's merge, as the
// write the page could not make would have, and the file goes once that list
// is written. A list kept is never written over: a second page going while the
// file is held keeps its own.
//
// The file: the 20 bytes "ZT6 library changes\n", then two library images,
// each after its byte count as a SevenBitLength (ten zero bytes for an empty
// image): the entries the page removed, then the ones it added, in its list's
// order (an entry renamed is one of each). Nothing follows. A file without
// the marker is a list kept whole, as earlier versions kept it: its entries
// count as added.
namespace UnsavedLibraries
{
    // Two library images and their counts.
    constexpr juce::int64 largestFile = 2 * LibraryFile::largestFile + 64;

    struct Changes
    {
        juce::OwnedArray<juce::MemoryBlock> removed, added;

        bool isEmpty() const { return removed.isEmpty() && added.isEmpty(); }
    };

    // What the list changed since it held the entries of `readImage`.
    Changes changesBetween (const juce::MemoryBlock& readImage, const LibraryFile& list);

    // Whether one of the kept files holds every change of `ours` (it took
    // up the list that held them, or is that list): none that cannot be
    // read whole counts.
    bool anyCarries (const std::vector<ReachedFile>& keptFiles, const Changes& ours);

    // The kept file's bytes for the changes.
    juce::MemoryBlock imageOf (const Changes& changes);

    // The changes a kept file's bytes hold; nothing when they do not hold them
    // whole (cut short, or no kept list at all).
    std::optional<Changes> changesIn (const juce::MemoryBlock& bytes);

    // Makes the changes in the library as a write merges this page's changes
    // into the file another instance changed: whether the library changed.
    bool makeIn (LibraryFile& library, const Changes& changes);

    // Keeps the bytes beside the default file (reached, its links followed)
    // under a free name: the file that holds them, or none when nothing
    // could be written.
    juce::File keep (const ReachedFile& defaultFile, const juce::MemoryBlock& bytes);

    // The lists kept beside the default file, in the order they were kept,
    // with the ones other pages claimed (see UnsavedListClaim) after them.
    // Where this user may not list that folder (only make and open files
    // there), every name such a list can take is looked at instead.
    std::vector<ReachedFile> findBeside (const ReachedFile& defaultFile);

    // The name the first list kept beside the default file takes: what its
    // backups are named after.
    ReachedFile firstName (const ReachedFile& defaultFile);

    // The name, numbered from 1, under which a page holds a list it claimed;
    // one of these names is taken only where no file stands at it.
    ReachedFile claimedName (const ReachedFile& defaultFile, int number);

    // A name unique to the caller, for a page that claims a list on a file
    // system that cannot move a file only to a free name: found only where
    // the folder can be listed.
    ReachedFile uniqueClaimedName (const ReachedFile& defaultFile);
}
