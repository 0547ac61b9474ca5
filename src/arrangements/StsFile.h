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

    // Whether the entries were written, or why not; an empty list writes an empty library.
    FileWritten writeLibraryFile (const juce::File& path);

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

    // The save chooser, then the entries written to the picked file by
    // `write`, or by writeLibraryFile when none is given: whether they were,
    // or why not. Nothing when the chooser was cancelled or the list went.
    using Writer = std::function<FileWritten (const juce::File&)>;
    std::optional<Picked<FileWritten>> saveLibrary (const Writer& write = {});

    // The picked entry exists and its row is the one highlighted.
    bool selectedEntryShown() const noexcept;

    // The entry the selection names, told apart from equal ones by how many
    // come before it, and whether its row is highlighted.
    struct Selection
    {
        std::optional<juce::MemoryBlock> entry;
        int equalBefore = 0;
        bool highlighted = false;
    };

    Selection selection() const;

    // The rows rebuilt over entries that changed under the list (taken from
    // another instance): the view stays where it was, and the selection
    // follows the entry it named, or is cleared when that entry is gone.
    void entriesChanged (const Selection& before);

    const juce::File libraryFile;
    LibraryFile library;

private:
    void indexEveryEntry();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsFile)
};
