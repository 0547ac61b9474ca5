#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryMerge.h"
#include "core/BlockCopy.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

#include <sys/stat.h>

namespace
{
    // The image of the entries a file's bytes hold whole: none for bytes
    // that hold no library.
    juce::MemoryBlock entriesOf (const juce::MemoryBlock& bytes)
    {
        LibraryFile library;
        library.takeImage (bytes);
        return library.image();
    }

    // A file that could not be read because this user may not open it,
    // rather than for what it holds.
    bool deniedByRights (const juce::File& file)
    {
        return OpenedFile (file).isDenied();
    }

    // A file another user owns, in a folder of yet another where each user
    // may remove and replace only their own files (the sticky bit): no
    // write of this user's can take its place.
    bool onlyItsOwnerMayReplace (const juce::File& file)
    {
        const auto real = fileBehindLinks (file);
        struct stat folder, target;
        const auto user = ::geteuid();

        return user != 0 && real.has_value()
            && ::stat (real->getParentDirectory().getFullPathName().toRawUTF8(), &folder) == 0
            && (folder.st_mode & S_ISVTX) != 0 && folder.st_uid != user
            && ::lstat (real->getFullPathName().toRawUTF8(), &target) == 0 && target.st_uid != user;
    }
}

bool DefaultLibrary::isThisFile (const juce::File& other) const
{
    if (other == file)
        return true;

    struct stat ours, theirs;
    return ::stat (file.getFullPathName().toRawUTF8(), &ours) == 0
        && ::stat (other.getFullPathName().toRawUTF8(), &theirs) == 0
        && ours.st_dev == theirs.st_dev && ours.st_ino == theirs.st_ino;
}

LibraryRead DefaultLibrary::read (LibraryFile& library)
{
    juce::MemoryBlock content;
    const auto read = library.readLibraryFile (file, &content);

    if (read == LibraryRead::missing)
        return read;

    if (read == LibraryRead::refused)
        seen.reset();
    else
        seen = std::move (content);

    const bool denied = read == LibraryRead::refused && deniedByRights (file);
    base = wasTaken (read) ? library.image() : juce::MemoryBlock();
    owed = read == LibraryRead::whole || denied ? Owed::nothing : Owed::whatTheFileHolds;
    return read;
}

void DefaultLibrary::startFrom (const LibraryFile& library)
{
    seen.reset();
    base = library.image();
    owed = Owed::nothing;
}

void DefaultLibrary::listReplaced()
{
    owed = Owed::whatTheFileHolds;
}

// A debt owed already covers what the file holds. With no file and nothing
// but the built-in library shown, there was nothing to empty. The list may
// show entries the file does not hold yet (taken up from a list a closing
// page kept, while another writer held the file): the backup holds them too.
void DefaultLibrary::listEmptied (const LibraryFile& shown)
{
    auto entries = shown.image();

    if (owed != Owed::nothing || entries.isEmpty() || (! seen.has_value() && sameBytes (entries, base)))
        return;

    owed = Owed::theseEntries;
    owedEntries.swapWith (entries);
}

void DefaultLibrary::sees (const juce::MemoryBlock& bytes)
{
    seen = copyOf (bytes);
    base = entriesOf (bytes);
}

void DefaultLibrary::holdsList (const juce::MemoryBlock& image)
{
    seen = copyOf (image);
    base = copyOf (image);
}

juce::File DefaultLibrary::keepFileAside (bool readWhole, const juce::MemoryBlock& onDisk) const
{
    return readWhole ? KeptAside::copy (file, onDisk) : KeptAside::move (file);
}

DefaultLibrary::Written DefaultLibrary::write (LibraryFile& library, int waitMilliseconds)
{
    Written written;
    const WriterLock lock (file, waitMilliseconds);
    written.busy = lock.isBusy();

    if (! lock.isHeld())
        return written;

    juce::MemoryBlock onDisk;
    const auto found = readFileContent (file, onDisk, LibraryFile::largestFile);

    if (found == FileRead::incomplete && deniedByRights (file))
    {
        written.denied = true;
        return written;
    }

    const bool stands = found != FileRead::notAFile, readWhole = found == FileRead::whole;
    const bool changed = stands && ! (readWhole && seen.has_value() && sameBytes (*seen, onDisk));

    // Another instance's changes come in first.
    written.merged = readWhole && mergeChangesIn (library, onDisk);

    const auto image = library.image();
    const bool holdsTheList = readWhole && sameBytes (image, onDisk);

    if (owed == Owed::theseEntries)
    {
        const auto backup = KeptAside::copy (file, owedEntries);

        if (backup == juce::File())
            return written;

        written.keptAside.add (backup);
        owed = Owed::nothing;
    }

    // A file changed into one that cannot be merged goes as one the list
    // replaces. A file that holds no bytes, or the list itself, loses nothing.
    const bool fileToKeep = owed == Owed::whatTheFileHolds || (changed && ! written.merged);
    const bool keepFile = fileToKeep && stands && ! holdsTheList && ! (readWhole && onDisk.isEmpty());

    if (keepFile)
    {
        const auto backup = keepFileAside (readWhole, onDisk);

        if (backup == juce::File())
            return written;

        written.keptAside.add (backup);

        if (readWhole)
            sees (onDisk);
        else
            seen.reset();
    }

    owed = Owed::nothing;

    if (holdsTheList)
    {
        holdsList (image);
        written.ok = true;
        return written;
    }

    if (! replaceFileContent (file, image))
    {
        written.ownerOnly = onlyItsOwnerMayReplace (file);

        // What could not be read goes back where it was, still owed.
        if (keepFile && ! readWhole && KeptAside::moveBack (written.keptAside.getLast(), file))
        {
            written.keptAside.removeLast();
            owed = Owed::whatTheFileHolds;
        }

        return written;
    }

    holdsList (image);
    written.ok = true;
    return written;
}

bool DefaultLibrary::catchUp (LibraryFile& library)
{
    juce::MemoryBlock onDisk;
    return readFileContent (file, onDisk, LibraryFile::largestFile) == FileRead::whole && mergeChangesIn (library, onDisk);
}

bool DefaultLibrary::mergeChangesIn (LibraryFile& library, const juce::MemoryBlock& onDisk)
{
    if (owed == Owed::whatTheFileHolds || (seen.has_value() && sameBytes (*seen, onDisk)) || ! mergeWith (library, onDisk))
        return false;

    sees (onDisk);
    return true;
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
