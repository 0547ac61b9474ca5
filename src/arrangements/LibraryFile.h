#pragma once

#include <juce_core/juce_core.h>

// "Lib.zt6arrlib" in the plug-in's folder, the library the library page opens
// and writes back.
juce::File getLibraryFile();

// A library of named arrangements in memory, in file order, and its file: a
// count, then each entry's byte count and bytes, every number a SevenBitLength.
// The file has no marker or checksum; its count and lengths are outside input.
class LibraryFile
{
public:
    juce::OwnedArray<juce::MemoryBlock> entries;

    // Entries changed since the last read or write of a file.
    bool modified = false;

    void addEntry (const juce::String& name, const juce::MemoryBlock& data);

    juce::String entryName (int entry) const;
    juce::MemoryBlock entryData (int entry) const;

    // Replaces every entry by those of an image, or rejects a malformed image
    // (shorter than 12 bytes, a count below 1, a count or length above its size)
    // and keeps the entries. Declared entries past the end come back empty; the
    // one that straddles the end is filled up with zeros.
    bool loadFromBlock (const juce::MemoryBlock& image);

    // False, nothing changed, when the path names no file. Otherwise true, also
    // for a rejected image; the modified flag is cleared only when it was taken.
    bool readLibraryFile (const juce::File& path);

    // Writes the entries beside the file and moves them over it; the modified
    // flag is cleared only when that worked. An empty library touches no file.
    bool writeLibraryFile (const juce::File& path);

    // The file's bytes: empty entries count but contribute nothing.
    juce::MemoryBlock image() const;

private:
    const juce::MemoryBlock* entryAt (int entry) const noexcept;
};
