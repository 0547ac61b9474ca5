#pragma once

#include <juce_core/juce_core.h>

#include "core/FileContent.h"

// "Lib.zt6arrlib" in the plug-in's folder, the library the library page opens
// and writes back.
juce::File getLibraryFile();

// Whether a path names that library: the same path, or another way to the
// name it stands at (a link to it), whether or not a file stands there yet.
bool isTheDefaultLibrary (const juce::File& file);

// What reading a library file or image found.
enum class LibraryRead
{
    missing,     // nothing at the path: nothing changed
    notAFile,    // a folder, a pipe, a device or a socket at the path or where its links lead: nothing changed
    tooLarge,    // larger than any library, so not read: nothing changed
    denied,      // this user's rights do not let it read the file: nothing changed
    plantedLink, // reached through a link another user could have planted, so not opened: nothing changed
    linkLoop,    // the links at the path lead round in a circle: nothing changed
    nameTooLong, // a name on the path is longer than its file system takes: nothing changed
    refused,     // not read for another reason the system gave (a failing disk; notReadBecause): nothing changed
    malformed,   // no library image: nothing changed
    cutShort,    // taken, but its count says more entries than it holds whole: only the whole ones taken
    trailing,    // taken, but bytes follow its last declared entry (not taken)
    whole        // taken
};

// Whether the read replaced the entries.
inline bool wasTaken (LibraryRead read)
{
    return read == LibraryRead::whole || read == LibraryRead::cutShort || read == LibraryRead::trailing;
}

// A library of named arrangements in memory, in file order, and its file: a
// count, then each entry's byte count and bytes, every number a SevenBitLength.
// The file has no marker or checksum; its count and lengths are outside input.
class LibraryFile
{
public:
    // No library file is larger: a larger one is refused unread.
    static constexpr juce::int64 largestFile = 16 * 1024 * 1024;

    // No entry is larger (the system's own are 627 bytes): a declared length
    // beyond it makes the image malformed rather than filled up with zeros.
    static constexpr juce::int64 largestEntry = 1024 * 1024;

    juce::OwnedArray<juce::MemoryBlock> entries;

    // Entries changed since the last read or write of a file.
    bool modified = false;

    // Why the last read of a file took nothing from it: none where it read it whole.
    FileProblem notReadBecause = FileProblem::none;

    void addEntry (const juce::String& name, const juce::MemoryBlock& data);

    juce::String entryName (int entry) const;
    juce::MemoryBlock entryData (int entry) const;

    // Replaces every entry by those of an image (none for an empty one), or
    // rejects a malformed image (1 to 11 bytes, a count below 1 or not as the
    // writer makes it, a length beyond largestEntry) and keeps the entries. A
    // count is bounded by what the bytes can hold, ten bytes to an entry. Only whole entries are taken:
    // an entry of length 0, the one that straddles the end of the bytes and
    // the declared ones past it are left out, as are bytes after the last
    // declared entry.
    LibraryRead takeImage (const juce::MemoryBlock& image);

    // What a reader that judges a file before it reads it whole looks at: an
    // image's count and its first entry's length.
    static constexpr int firstBytesJudged = 20;

    // Whether an image of `size` bytes that begins with these bytes may be
    // taken whole, as far as its first bytes tell: false only for one that
    // takeImage could not take whole (no count the writer makes, a first entry
    // longer than any, or than the bytes that follow).
    static bool beginsAsAnImage (const juce::MemoryBlock& firstBytes, juce::int64 size);
    bool loadFromBlock (const juce::MemoryBlock& image) { return takeImage (image) != LibraryRead::malformed; }

    // Reads a file through the plug-in's safe reader and takes its image; the
    // modified flag is cleared only when it was taken. The file's bytes, when
    // read whole, go to `content` if one is given.
    LibraryRead readLibraryFile (const juce::File& path, juce::MemoryBlock* content = nullptr);
    LibraryRead readLibraryFile (const ReachedFile& file, juce::MemoryBlock* content = nullptr);

    // Writes the entries beside the file and moves them over it, by the path
    // every writer of a library takes (LockedLibrary: lockHeld where another
    // writer held the lock all the wait); the modified flag is cleared only
    // when that worked. An empty library is an empty file.
    FileWritten writeLibraryFile (const juce::File& path);

    // The file's bytes, which read back whole with the same entries: an empty
    // entry is left out, from the count too. No entries, no bytes.
    juce::MemoryBlock image() const;

    // How many bytes the image holds, without making it.
    juce::int64 imageSize() const;

    // How many bytes these entries take in an image (with their lengths).
    static juce::int64 sizeOfEntries (const juce::OwnedArray<juce::MemoryBlock>& entries);

private:
    const juce::MemoryBlock* entryAt (int entry) const noexcept;
};
