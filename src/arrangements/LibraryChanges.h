#pragma once

#include <optional>

#include "arrangements/LibraryFile.h"

// What a library page changed since it read the library: the entries it
// removed and the ones it added, in its list's order (an entry renamed is one
// of each). Made in a library, they are made as a write merges a page's
// changes into a library another writer changed, and made twice they change
// nothing more: an entry added that the library holds already, with the same
// bytes, is not added again; one removed that it lacks is not missed; a
// rename made already is made. So changes that wait for a write (WaitingFile)
// may be taken up by more than one write without a journal.
//
// Their bytes, as a file keeps them: the 20 bytes "ZT6 library changes\n",
// then two library images, each after its byte count as a SevenBitLength
// (ten zero bytes for an empty image): the entries removed, then the ones
// added. Nothing follows.
struct LibraryChanges
{
    juce::OwnedArray<juce::MemoryBlock> removed, added;

    // Two library images and their counts.
    static constexpr juce::int64 largestImage = 2 * LibraryFile::largestFile + 64;

    // What the list changed since it held the entries of `readImage`.
    static LibraryChanges between (const juce::MemoryBlock& readImage, const LibraryFile& list);

    // The changes that bytes hold; none where they hold no changes whole
    // (cut short, or another file's).
    static std::optional<LibraryChanges> of (const juce::MemoryBlock& bytes);

    juce::MemoryBlock image() const;

    bool isEmpty() const { return removed.isEmpty() && added.isEmpty(); }

    // How many entries were added, deleted or renamed (a rename, one removed
    // and one added with the same arrangement, counts once).
    int count() const;

    // Makes the changes in the library: whether it changed.
    bool makeIn (LibraryFile& library) const;
};
