#pragma once

#include "arrangements/ArrangementList.h"
#include "arrangements/LibraryFile.h"

// The library page's list: it holds the library's entries and shows one row
// per entry, every entry in list order. It reads and writes library files,
// the default one or one the user picks.
class StsFile : public ArrangementList
{
public:
    explicit StsFile (const juce::File& defaultFile);

    juce::String rowName (int entry) const override;

    // Every entry in a row, in list order; no highlight, scrolled to the top.
    // The picked entry number stays.
    void rebuildIndex();

    // Appends an entry as the last row; the selection and the view stay.
    void addEntry (const juce::String& name, const juce::MemoryBlock& data);

    juce::String entryName (int entry) const        { return library.entryName (entry); }
    juce::MemoryBlock entryData (int entry) const   { return library.entryData (entry); }
    int entryCount() const noexcept                 { return library.entries.size(); }
    bool entryExists (int entry) const noexcept     { return juce::isPositiveAndBelow (entry, entryCount()); }

    // The entries of an image, rows rebuilt; a malformed image is rejected (false) and changes nothing.
    bool loadFromBlock (const juce::MemoryBlock& image);

    // False, nothing changed, when the path names no file; otherwise the rows
    // are rebuilt over what it held (see LibraryFile).
    bool readLibraryFile (const juce::File& path);

    // True when the entries were written; an empty list writes nothing.
    bool writeLibraryFile (const juce::File& path);

    // The load chooser, then the picked file read in. The list may be deleted
    // while the chooser blocks; then it touches nothing of itself.
    void loadLibrary();

    // The save chooser, then the entries written to the picked file. True only
    // when a file was written: the chooser completed, the list still exists
    // and the write succeeded.
    bool saveLibrary();

    const juce::File libraryFile;
    LibraryFile library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsFile)
};
