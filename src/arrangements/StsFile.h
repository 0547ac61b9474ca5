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

    // Reads a library file (see LibraryFile::readLibraryFile); the rows are
    // rebuilt over what it held when it was taken.
    LibraryRead readLibraryFile (const juce::File& path);

    // True when the entries were written; an empty list writes an empty library.
    bool writeLibraryFile (const juce::File& path);

    // A file the user picked in the chooser, and what came of it.
    template <typename Outcome>
    struct Picked
    {
        juce::File file;
        Outcome outcome;
    };

    // The load chooser, then the picked file read in. The list may be deleted
    // while the chooser blocks; then it touches nothing of itself. Nothing
    // when the chooser was cancelled or the list went.
    std::optional<Picked<LibraryRead>> loadLibrary();

    // The save chooser, then the entries written to the picked file: whether
    // they were. Nothing when the chooser was cancelled or the list went.
    std::optional<Picked<bool>> saveLibrary();

    const juce::File libraryFile;
    LibraryFile library;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsFile)
};
