#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryMerge.h"
#include "arrangements/LockedLibrary.h"
#include "arrangements/WaitingChanges.h"
#include "core/BlockCopy.h"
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

    bool holdsALibrary (const juce::MemoryBlock& bytes)
    {
        LibraryFile library;
        return library.takeImage (bytes) == LibraryRead::whole;
    }
}

// Only bytes the list took whole are safe. Whatever else the file holds, the
// write judges as it reads it under the lock; what the list shows meanwhile
// (nothing, or what a damaged file held whole) is the base of the page's
// changes, never the file's entries.
LibraryRead DefaultLibrary::read (LibraryFile& library, const ReachedFile& reached)
{
    juce::MemoryBlock content;
    const auto read = library.readLibraryFile (reached, &content);

    if (read == LibraryRead::missing)
        return read;

    if (read == LibraryRead::whole)
        seen = std::move (content);
    else
        seen.reset();

    base = library.image();
    owed = Owed::nothing;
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
// but the built-in library shown, there was nothing to empty.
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

// Everything a write does, it does to the file its page holds: the lock
// beside it, the read, the backup and the replacement. The changes that wait
// are made in what is written, not in the list, until it is written: a write
// that fails leaves them where they wait.
DefaultLibrary::Written DefaultLibrary::write (LibraryFile& library, int waitMilliseconds)
{
    Written written;
    LockedLibrary locked (*held, waitMilliseconds);
    const auto& reached = locked.file();
    written.busy = locked.isBusy();
    written.unread = locked.whyUnread();
    written.problem = locked.problem();
    written.inTheWay = locked.inTheWay();

    if (! locked.isHeld())
        written.ownerOnly = ! written.busy && onlyItsOwnerMayReplace (reached);

    if (! locked.mayBeWritten())
        return written;

    const auto& onDisk = locked.bytes();
    const auto found = locked.found();
    const bool readWhole = found == FileRead::whole;
    const bool libraryReadWhole = readWhole && holdsALibrary (onDisk);
    const bool seenAlready = readWhole && seen.has_value() && sameBytes (*seen, onDisk);

    // Another instance's changes come in first, then those that wait.
    written.merged = libraryReadWhole && mergeChangesIn (library, onDisk);

    LibraryFile toWrite;
    toWrite.takeImage (library.image());
    WaitingChanges waiting (held->usersOwnPlace (true), held->path());

    if (libraryReadWhole)
    {
        written.changesTakenUp = waiting.makeIn (toWrite, usersFolderWithoutWaitingFiles);
        written.waitingUnread = waiting.unread;
        written.whyWaitingUnread = waiting.whyUnread;
        written.waitingSetAside = waiting.setAside;
        written.waitingTooLarge = waiting.tooLarge;
    }

    const auto image = toWrite.image();
    const bool holdsTheList = readWhole && sameBytes (image, onDisk);

    if (! LockedLibrary::isReadBack (image))
    {
        written.problem = FileProblem::largerThanItsReaders;
        return written;
    }

    if (owed == Owed::theseEntries)
    {
        const auto backedUp = Backup::write (reached, owedEntries);
        written.problem = backedUp.problem;

        if (! backedUp)
            return written;

        written.emptiedEntries = backedUp.backup;
        owed = Owed::nothing;
    }

    // A library read whole is merged; a file that holds none whole (damaged,
    // too large for one, or no library at all) goes as one the list
    // replaces, unless a backup or the list holds it already, and so does
    // one the list replaced. A file that holds no bytes, or the list itself,
    // loses nothing.
    const bool listReplacedIt = owed == Owed::whatTheFileHolds;
    const bool fileToBackUp = listReplacedIt || ! (seenAlready || written.merged);
    const bool backUpFile = fileToBackUp && found != FileRead::notAFile && ! holdsTheList && ! (readWhole && onDisk.isEmpty());

    if (backUpFile)
    {
        const auto backedUp = readWhole ? Backup::write (reached, onDisk) : Backup::move (reached);
        written.problem = backedUp.problem;

        if (! backedUp)
        {
            written.ownerOnly = onlyItsOwnerMayReplace (reached);
            return written;
        }

        written.backups.add (backedUp.backup);

        if (readWhole)
            sees (onDisk);
        else
            seen.reset();
    }

    owed = Owed::nothing;

    // A library moved aside leaves its mode to the one made in its place.
    const auto movedAside = backUpFile && ! readWhole ? reached.sibling (written.backups.getLast().getFileName())
                                                    : ReachedFile();
    const auto replaced = holdsTheList ? FileWritten() : locked.replace (image, movedAside);

    if (! replaced)
    {
        written.problem = replaced.problem;
        written.ownerOnly = onlyItsOwnerMayReplace (reached);

        // A file moved aside goes back where it was, and the next write
        // judges it again; what the list replaced is owed still.
        if (backUpFile && ! readWhole && Backup::moveBack (written.backups.getLast(), reached))
        {
            written.backups.removeLast();

            if (listReplacedIt)
                owed = Owed::whatTheFileHolds;
        }

        return written;
    }

    waiting.written (usersFolderWithoutWaitingFiles);
    written.made = found == FileRead::notAFile;
    written.merged = written.merged || written.changesTakenUp > 0;
    library.entries.swapWith (toWrite.entries);
    holdsList (image);
    written.ok = true;
    return written;
}

bool DefaultLibrary::mergeChangesIn (LibraryFile& library, const juce::MemoryBlock& onDisk)
{
    if (owed == Owed::whatTheFileHolds || (seen.has_value() && sameBytes (*seen, onDisk)))
        return false;

    LibraryFile theirs, before;

    if (theirs.takeImage (onDisk) != LibraryRead::whole || before.takeImage (base) != LibraryRead::whole)
        return false;

    auto merged = mergedLibraryEntries (before.entries, library.entries, theirs.entries);
    library.entries.swapWith (merged);
    sees (onDisk);
    return true;
}
