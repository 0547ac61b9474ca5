#include "arrangements/StsFile.h"

#include "arrangements/FileMan.h"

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

void StsFile::rebuildIndex()
{
    selectedRow = -1;
    topRow = 0;
    scrollPos = 0;
    rowIndex.clearQuick();

    for (int entry = 0; entry < entryCount(); ++entry)
        rowIndex.add (entry);

    rowCount = rowIndex.size();
    repaint();
}

void StsFile::addEntry (const juce::String& name, const juce::MemoryBlock& data)
{
    library.addEntry (name, data);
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

    if (wasTaken (read))
        rebuildIndex();

    return read;
}

bool StsFile::writeLibraryFile (const juce::File& path)
{
    return library.writeLibraryFile (path);
}

std::optional<StsFile::Picked<LibraryRead>> StsFile::loadLibrary()
{
    juce::Component::SafePointer<StsFile> alive (this);
    FileMan chooser;

    if (! chooser.browse (FileMan::loadMode, loadLibraryKind, {}) || alive == nullptr)
        return {};

    return Picked<LibraryRead> { chooser.chosenFile, readLibraryFile (chooser.chosenFile) };
}

std::optional<StsFile::Picked<bool>> StsFile::saveLibrary()
{
    juce::Component::SafePointer<StsFile> alive (this);
    FileMan chooser;

    if (! chooser.browse (FileMan::saveMode, saveLibraryKind, "Untitled") || alive == nullptr)
        return {};

    return Picked<bool> { chooser.chosenFile, writeLibraryFile (chooser.chosenFile) };
}
