#pragma once

#include <optional>

#include "arrangements/LibraryFile.h"

// The default library file as one library page keeps it in step with its
// list. Another instance may write the file while the page is open, and the
// file may be damaged; neither loses an entry: a file changed meanwhile gets
// this page's changes merged into it, and a file the page could not take
// whole is first moved aside as a backup.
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
    // moved aside before the next write, since the list no longer holds its entries.
    void keepAsideBeforeNextWrite() { keepAside = true; }

    struct Written
    {
        bool ok = false;
        bool merged = false;      // the library took the entries another instance wrote
        juce::File keptAside;     // where the file was moved, if it was
    };

    // Writes the library's entries over the file. A file changed since the
    // last read or write is merged with first (the library then holds the
    // merge); one that cannot be merged, or is to be kept aside, is moved
    // aside. Writes nothing when the move fails. The modified flag stays.
    Written write (LibraryFile& library);

private:
    bool mergeWith (LibraryFile& library, const juce::MemoryBlock& onDisk) const;
    juce::File moveAside() const;

    juce::File file;
    std::optional<juce::MemoryBlock> known;   // the file's bytes when last read or written; none: no file
    juce::MemoryBlock base;                   // the list's image then
    bool keepAside = false;
};
