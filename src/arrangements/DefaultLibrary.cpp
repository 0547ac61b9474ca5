#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryMerge.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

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

void DefaultLibrary::holds (juce::MemoryBlock bytes)
{
    known.emplace (bytes);
    base = std::move (bytes);
}

bool DefaultLibrary::sawOwnWrite (const juce::MemoryBlock& image)
{
    juce::MemoryBlock onDisk;

    if (readFileContent (file, onDisk, LibraryFile::largestFile) != FileRead::whole || ! sameBytes (onDisk, image))
        return false;

    holds (std::move (onDisk));
    keepAside = false;
    return true;
}

DefaultLibrary::Written DefaultLibrary::write (LibraryFile& library)
{
    Written written;
    juce::MemoryBlock onDisk;
    const auto found = readFileContent (file, onDisk, LibraryFile::largestFile);
    const bool stands = found != FileRead::notAFile, readWhole = found == FileRead::whole;
    const bool changed = stands && (! readWhole || ! known.has_value() || ! sameBytes (*known, onDisk));

    // After a merge the file it was made against is the base, whether or not
    // the write below succeeds: a later merge must not add its entries again.
    if (changed && ! keepAside && readWhole && mergeWith (library, onDisk))
    {
        written.merged = true;
        holds (onDisk);
    }

    auto image = library.image();

    if (readWhole && sameBytes (image, onDisk))
    {
        holds (std::move (image));
        keepAside = false;
        written.ok = true;
        return written;
    }

    // An emptied list would leave no trace of the entries the file held.
    const bool emptied = library.entries.isEmpty() && ! onDisk.isEmpty();
    const bool moved = stands && ! readWhole;

    if (stands && (keepAside || (changed && ! written.merged) || emptied))
    {
        written.keptAside = readWhole ? KeptAside::copy (file, onDisk) : KeptAside::move (file);

        if (written.keptAside == juce::File())
            return written;

        // The backup holds what the file held: no second one before it changes again.
        keepAside = false;

        if (readWhole)
            holds (onDisk);
    }

    if (! replaceFileContent (file, image))
    {
        // What could not be read goes back where it was.
        if (moved && KeptAside::moveBack (written.keptAside, file))
        {
            written.keptAside = juce::File();
            keepAside = true;
        }

        return written;
    }

    holds (std::move (image));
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
