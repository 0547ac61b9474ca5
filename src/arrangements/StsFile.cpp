/*
 * Puts a library's entries in a list with one row per entry, in order. Loading, reading or adding
 * entries rebuilds or extends the row index. The file choosers run modally, so each checks
 * afterwards that the list still exists. selection and entriesChanged are used as a pair: take a
 * Selection before changing entries and hand it back after, and the entry with the same bytes is
 * selected again.
 */
#include "arrangements/StsFile.h"

#include "arrangements/FileMan.h"
#include "core/SameBytes.h"

namespace
{
    constexpr FileKind loadLibraryKind = 9, saveLibraryKind = 109;
}

StsFile::StsFile (const juce::File& defaultFile) : libraryFile (defaultFile)
{
}

juce::String StsFile::rowName (int entry) const
{
    return entryName (entry);
}

void StsFile::indexEveryEntry()
{
    // Rows map one to one onto entries, so row r shows entry r.
    rowIndex.clearQuick();

    for (int entry = 0; entry < entryCount(); ++entry)
        rowIndex.add (entry);

    rowCount = rowIndex.size();
}

void StsFile::rebuildIndex()
{
    // A new library makes the old row selection and scroll meaningless, so they are reset before
    // the rows are rebuilt.
    selectedRow = -1;
    topRow = 0;
    scrollPos = 0;
    indexEveryEntry();
    repaint();
}

void StsFile::addEntry (const juce::String& name, const juce::MemoryBlock& data)
{
    library.addEntry (name, data);
    // The library appends, so the new entry is the last one, and the existing rows and selection
    // stay as they are.
    rowIndex.add (entryCount() - 1);
    rowCount = rowIndex.size();
    repaint();
}

bool StsFile::loadFromBlock (const juce::MemoryBlock& image)
{
    if (! library.loadFromBlock (image))
        return false;

    rebuildIndex();
    return true;
}

LibraryRead StsFile::readLibraryFile (const juce::File& path)
{
    const auto read = library.readLibraryFile (path);

    // The rows are rebuilt only when the read replaced the library; otherwise the list stays as it
    // was.
    if (wasTaken (read))
        rebuildIndex();

    return read;
}

FileWritten StsFile::writeLibraryFile (const juce::File& path)
{
    return library.writeLibraryFile (path);
}

std::optional<StsFile::Picked<LibraryRead>> StsFile::loadLibrary()
{
    juce::Component::SafePointer<StsFile> alive (this);
    FileMan chooser;

    // The browse is modal; if the list was destroyed meanwhile, nothing is read and no result is
    // given.
    if (! chooser.browse (FileMan::loadMode, loadLibraryKind, {}) || alive == nullptr)
        return {};

    return Picked<LibraryRead> { chooser.chosenFile, readLibraryFile (chooser.chosenFile) };
}

std::optional<StsFile::Picked<FileWritten>> StsFile::saveLibrary (const Writer& write)
{
    juce::Component::SafePointer<StsFile> alive (this);
    FileMan chooser;

    if (! chooser.browse (FileMan::saveMode, saveLibraryKind, "Untitled") || alive == nullptr)
        return {};

    const auto& file = chooser.chosenFile;
    // A writer given by the caller takes the picked file in place of writing the library itself.
    return Picked<FileWritten> { file, write ? write (file) : writeLibraryFile (file) };
}

bool StsFile::selectedEntryShown() const noexcept
{
    // The selected entry counts as shown only when a row in range is selected and that row maps to
    // it.
    return entryExists (selectedEntry) && juce::isPositiveAndBelow (selectedRow, rowCount) && rowIndex[selectedRow] == selectedEntry;
}

StsFile::Selection StsFile::selection() const
{
    Selection selection;

    if (! entryExists (selectedEntry))
        return selection;

    const auto& entry = *library.entries[selectedEntry];
    selection.entry = entry;
    selection.highlighted = selectedEntryShown();

    // Entries with equal bytes are told apart by how many equal ones come before the selected one.
    for (int i = 0; i < selectedEntry; ++i)
        if (sameBytes (*library.entries[i], entry))
            ++selection.equalBefore;

    return selection;
}

void StsFile::entriesChanged (const Selection& before)
{
    indexEveryEntry();
    showFromRow (topRow);

    // The equal entry with as many before it, or the last equal one.
    int found = -1, equalSeen = 0;

    // For example, if the selection was the second of three equal entries (equalBefore 1), the
    // loop stops after the second match and chooses it. If only one equal entry remains it is
    // chosen, and if none remain the selection is cleared.
    for (int entry = 0; before.entry.has_value() && entry < entryCount() && equalSeen <= before.equalBefore; ++entry)
    {
        if (sameBytes (*library.entries[entry], *before.entry))
        {
            found = entry;
            ++equalSeen;
        }
    }

    selectedEntry = found;
    // A row is selected only if the entry was highlighted before; since rows map one to one, the
    // row number equals the entry number.
    selectedRow = found >= 0 && before.highlighted ? found : -1;
}
