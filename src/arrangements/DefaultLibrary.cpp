#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryMerge.h"
#include "core/FileContent.h"

LibraryRead DefaultLibrary::read (LibraryFile& library)
{
    juce::MemoryBlock content;
    const auto read = library.readLibraryFile (file, &content);

    if (read == LibraryRead::missing)
        return read;

    known.emplace (content);
    base = library.image();
    keepAside = read != LibraryRead::whole;
    return read;
}

void DefaultLibrary::startFrom (const LibraryFile& library)
{
    known.reset();
    base = library.image();
}

DefaultLibrary::Written DefaultLibrary::write (LibraryFile& library)
{
    Written written;
    juce::MemoryBlock onDisk;
    const auto found = readFileContent (file, onDisk, LibraryFile::largestFile);

    if (found != FileRead::notAFile)
    {
        const bool readWhole = found == FileRead::whole;
        const bool changed = ! readWhole || ! known.has_value() || *known != onDisk;

        if (keepAside || (changed && ! (readWhole && mergeWith (library, onDisk))))
        {
            written.keptAside = moveAside();

            if (written.keptAside == juce::File())
                return written;
        }
        else
        {
            written.merged = changed;
        }
    }

    auto image = library.image();

    if (! replaceFileContent (file, image))
        return written;

    known.emplace (image);
    base = std::move (image);
    keepAside = false;
    written.ok = true;
    return written;
}

bool DefaultLibrary::mergeWith (LibraryFile& library, const juce::MemoryBlock& onDisk) const
{
    LibraryFile theirs, before;

    if (theirs.takeImage (onDisk) != LibraryRead::whole || before.takeImage (base) != LibraryRead::whole)
        return false;

    auto merged = mergedLibraryEntries (before.entries, library.entries, theirs.entries);
    library.entries.swapWith (merged);
    return true;
}

// Beside the file, under a name of its own that the user can LOAD: "Lib backup.zt6arrlib".
juce::File DefaultLibrary::moveAside() const
{
    const auto backup = file.getSiblingFile (file.getFileNameWithoutExtension() + " backup" + file.getFileExtension())
                            .getNonexistentSibling (true);
    return file.moveFileTo (backup) ? backup : juce::File();
}
