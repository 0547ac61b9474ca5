#pragma once

#include <optional>

#include "arrangements/LibraryFile.h"

// The default library file as one library page keeps it in step with its
// list. Another instance may write the file while the page is open, and the
// file may be damaged; neither loses an entry: a file changed meanwhile gets
// this page's changes merged into it, and a file the page could not take
// whole is first kept aside as a backup. The file stays in place until its
// replacement is written whole.
class DefaultLibrary
{
public:
    explicit DefaultLibrary (juce::File path) : file (std::move (path)) {}

    const juce::File& path() const noexcept { return file; }

    // Reads the file into the library (see LibraryFile::readLibraryFile). A
    // missing file leaves the library alone: the page then calls startFrom.
    LibraryRead read (LibraryFile& library);

    // The list holds what stands for the file while there is none (the
    // built-in library): the base of a later merge.
    void startFrom (const LibraryFile& library);

    // The list was replaced by another file's entries: the file, if any, is
    // kept aside before the next write, since the list no longer holds its entries.
    void keepAsideBeforeNextWrite() { keepAside = true; }

    // The page itself wrote these bytes to a file it was given (a SAVE): when
    // that was the default file, it holds the list, and no other instance
    // changed it. Whether it was.
    bool sawOwnWrite (const juce::MemoryBlock& image);

    struct Written
    {
        bool ok = false;
        bool merged = false;      // the library took the entries another instance wrote
        juce::File keptAside;     // the backup of the file, if one was made
    };

    // Writes the library's entries over the file. A file changed since the
    // last read or write is merged with first (the library then holds the
    // merge); one that cannot be merged, is to be kept aside, or holds
    // entries that an empty list would replace, is kept aside. Writes nothing
    // when it cannot be kept aside. The modified flag stays.
    Written write (LibraryFile& library);

private:
    bool mergeWith (LibraryFile& library, const juce::MemoryBlock& onDisk) const;

    // The file holds these bytes, which the list holds or has taken (merged
    // with, or kept aside): the base of a later merge.
    void holds (juce::MemoryBlock bytes);

    juce::File file;
    std::optional<juce::MemoryBlock> known;   // the file's bytes when last read, written or taken; none: no file
    juce::MemoryBlock base;                   // the entries both the list and the file then held
    bool keepAside = false;
};
