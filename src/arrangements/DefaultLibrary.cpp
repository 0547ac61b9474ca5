#include "arrangements/DefaultLibrary.h"
#include "arrangements/KeptListsWrite.h"
#include "arrangements/LibraryMerge.h"
#include "core/BlockCopy.h"
#include "core/FileContent.h"
#include "core/Backup.h"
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

    // A file another user owns, in a folder of yet another where each user
    // may remove and replace only their own files (the sticky bit): no
    // write of this user's can take its place.
    bool onlyItsOwnerMayReplace (const ReachedFile& file)
    {
        struct stat folder;
        const auto user = ::geteuid();

        if (user == 0 || ::fstat (file.folder(), &folder) != 0 || (folder.st_mode & S_ISVTX) == 0 || folder.st_uid == user)
            return false;

        const auto target = file.look();
        return target.isTaken() && target.info.st_uid != user;
    }
}

bool DefaultLibrary::isThisFile (const juce::File& other) const
{
    return other == file || reachSameFile (ReachedFile::reach (file), ReachedFile::reach (other));
}

LibraryRead DefaultLibrary::read (LibraryFile& library)
{
    juce::MemoryBlock content;
    const auto read = library.readLibraryFile (file, &content);

    if (read == LibraryRead::missing)
        return read;

    // What this user may not read, or reached only through a link another
    // user could have planted, is not this page's to keep aside: it comes in
    // at the first write that reaches and reads it, as another writer's.
    const bool notThisPagesToKeep = read == LibraryRead::denied || read == LibraryRead::plantedLink;

    if (wasTaken (read) || read == LibraryRead::malformed)
        seen = std::move (content);
    else
        seen.reset();

    base = wasTaken (read) ? library.image() : juce::MemoryBlock();
    owed = read == LibraryRead::whole || notThisPagesToKeep ? Owed::nothing : Owed::whatTheFileHolds;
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

// Everything a write does, it does to the file one walk reached: the lock
// beside it, the read, the keeping aside and the replacement.
DefaultLibrary::Written DefaultLibrary::write (LibraryFile& library, int waitMilliseconds,
                                               const std::vector<KeptListClaim*>& listsGoing)
{
    Written written;
    const auto reached = ReachedFile::reach (file, ReachedFile::Folders::madeWhenMissing);
    written.problem = reached.problem();

    if (! reached.isReached())
        return written;

    const WriterLock lock (reached, waitMilliseconds);
    written.busy = lock.isBusy();
    written.problem = lock.problem();

    if (! lock.isHeld())
    {
        written.ownerOnly = ! written.busy && onlyItsOwnerMayReplace (reached);
        return written;
    }

    juce::MemoryBlock onDisk;
    OpenedFile in (reached);
    auto found = in.readAll (onDisk, LibraryFile::largestFile);

    if (found == FileRead::incomplete && in.problem() == FileProblem::denied)
    {
        written.denied = true;
        return written;
    }

    // What a writer that ended left half-written comes first.
    auto ended = KeptListsWrite::endLeftWrite (reached, onDisk, found == FileRead::whole);
    written.listsBack = std::move (ended.listsBack);
    written.problem = ended.problem;

    if (ended.problem != FileProblem::none)
        return written;

    if (ended.libraryMadeOf.has_value())
    {
        onDisk = std::move (*ended.libraryMadeOf);
        found = FileRead::whole;
    }

    const bool stands = found != FileRead::notAFile, readWhole = found == FileRead::whole;
    const bool changed = stands && ! (readWhole && seen.has_value() && sameBytes (*seen, onDisk));

    // Another instance's changes come in first.
    written.merged = readWhole && mergeChangesIn (library, onDisk);

    const auto image = library.image();
    const bool holdsTheList = readWhole && sameBytes (image, onDisk);

    if (owed == Owed::theseEntries)
    {
        const auto kept = Backup::copy (reached, owedEntries);
        written.problem = kept.problem;

        if (! kept)
            return written;

        written.keptAside.add (kept.backup);
        owed = Owed::nothing;
    }

    // A file changed into one that cannot be merged goes as one the list
    // replaces. A file that holds no bytes, or the list itself, loses nothing.
    const bool fileToKeep = owed == Owed::whatTheFileHolds || (changed && ! written.merged);
    const bool keepFile = fileToKeep && stands && ! holdsTheList && ! (readWhole && onDisk.isEmpty());

    if (keepFile)
    {
        const auto kept = readWhole ? Backup::copy (reached, onDisk) : Backup::move (reached);
        written.problem = kept.problem;

        if (! kept)
        {
            written.ownerOnly = onlyItsOwnerMayReplace (reached);
            return written;
        }

        written.keptAside.add (kept.backup);

        if (readWhole)
            sees (onDisk);
        else
            seen.reset();
    }

    owed = Owed::nothing;
    KeptListsWrite going (reached, listsGoing);
    FileWritten replaced { going.begin (image) };

    // A library moved aside leaves its mode to the one made in its place.
    const auto movedAside = keepFile && ! readWhole ? reached.sibling (written.keptAside.getLast().getFileName())
                                                    : ReachedFile();

    if (replaced && ! holdsTheList)
        replaced = replaceFileContent (reached, image, movedAside);

    if (! replaced)
    {
        going.notWritten();
        written.problem = replaced.problem;
        written.ownerOnly = onlyItsOwnerMayReplace (reached);

        // What could not be read goes back where it was, still owed.
        if (keepFile && ! readWhole && Backup::moveBack (written.keptAside.getLast(), reached))
        {
            written.keptAside.removeLast();
            owed = Owed::whatTheFileHolds;
        }

        return written;
    }

    going.written();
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
