#include "arrangements/DefaultLibrary.h"
#include "arrangements/KeptListsWrite.h"
#include "arrangements/LibraryMerge.h"
#include "arrangements/LockedLibrary.h"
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

// Only bytes the list took whole are safe. Whatever else the file holds, the
// write judges as it reads it under the lock; what the list shows meanwhile
// (nothing, or what a damaged file held whole) is the base of the page's
// changes, never the file's entries.
LibraryRead DefaultLibrary::read (LibraryFile& library)
{
    juce::MemoryBlock content;
    const auto read = library.readLibraryFile (held->file(), &content);

    if (read == LibraryRead::missing)
        return read;

    if (read == LibraryRead::whole)
        known.seen = std::move (content);
    else
        known.seen.reset();

    known.base = library.image();
    known.owed = Owed::nothing;
    return read;
}

void DefaultLibrary::startFrom (const LibraryFile& library)
{
    known.seen.reset();
    known.base = library.image();
    known.owed = Owed::nothing;
}

void DefaultLibrary::listReplaced()
{
    known.owed = Owed::whatTheFileHolds;
}

// A debt owed already covers what the file holds. With no file and nothing
// but the built-in library shown, there was nothing to empty. The list may
// show entries the file does not hold yet (taken up from a list a closing
// page kept, while another writer held the file): the backup holds them too.
void DefaultLibrary::listEmptied (const LibraryFile& shown)
{
    auto entries = shown.image();

    if (known.owed != Owed::nothing || entries.isEmpty() || (! known.seen.has_value() && sameBytes (entries, known.base)))
        return;

    known.owed = Owed::theseEntries;
    known.owedEntries.swapWith (entries);
}

void DefaultLibrary::sees (const juce::MemoryBlock& bytes)
{
    known.seen = copyOf (bytes);
    known.base = entriesOf (bytes);
}

void DefaultLibrary::holdsList (const juce::MemoryBlock& image)
{
    known.seen = copyOf (image);
    known.base = copyOf (image);
}

// Everything a write does, it does to the file its page holds: the lock
// beside it, the read, the backup and the replacement.
DefaultLibrary::Written DefaultLibrary::write (LibraryFile& library, int waitMilliseconds,
                                               const std::vector<KeptListClaim*>& listsGoing)
{
    Written written;
    LockedLibrary locked (*held, waitMilliseconds);
    const auto& reached = locked.file();
    written.busy = locked.isBusy();
    written.unread = locked.whyUnread();
    written.problem = locked.problem();
    written.inTheWay = locked.inTheWay();
    written.listsBack = locked.takeListsBack();
    written.endedLeftWrite = locked.endedAWriteLeftHalfDone();

    if (! locked.isHeld())
        written.ownerOnly = ! written.busy && onlyItsOwnerMayReplace (reached);

    if (! locked.mayBeWritten())
        return written;

    const auto& onDisk = locked.bytes();
    const auto found = locked.found();
    const bool readWhole = found == FileRead::whole;
    const bool seenAlready = readWhole && known.seen.has_value() && sameBytes (*known.seen, onDisk);

    // Another instance's changes come in first: a file read whole that was
    // not seen is merged where it holds a library whole.
    written.merged = readWhole && mergeChangesIn (library, onDisk);

    const auto image = library.image();
    const bool holdsTheList = readWhole && sameBytes (image, onDisk);

    if (! LockedLibrary::isReadBack (image))
    {
        written.problem = FileProblem::largerThanItsReaders;
        return written;
    }

    if (known.owed == Owed::theseEntries)
    {
        const auto backedUp = Backup::write (reached, known.owedEntries);
        written.problem = backedUp.problem;

        if (! backedUp)
            return written;

        written.backups.add (backedUp.backup);
        known.owed = Owed::nothing;
    }

    // A library read whole is merged; a file that holds none whole (damaged,
    // too large for one, or no library at all) goes as one the list
    // replaces, unless a backup or the list holds it already, and so does
    // one the list replaced. A file that holds no bytes, or the list itself,
    // loses nothing.
    const bool listReplacedIt = known.owed == Owed::whatTheFileHolds;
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
            known.seen.reset();
    }

    known.owed = Owed::nothing;
    KeptListsWrite going (reached, held->usersOwnPlace (true), listsGoing);
    FileWritten replaced { going.begin (image) };

    // A library moved aside leaves its mode to the one made in its place.
    const auto movedAside = backUpFile && ! readWhole ? reached.sibling (written.backups.getLast().getFileName())
                                                    : ReachedFile();

    if (replaced && ! holdsTheList)
        replaced = locked.replace (image, movedAside);

    if (! replaced)
    {
        going.notWritten();
        written.problem = replaced.problem;
        written.ownerOnly = onlyItsOwnerMayReplace (reached);

        if (replaced.problem == FileProblem::journalInTheWay)
            written.inTheWay = KeptListsWrite::journalOf (reached).path();

        // A file moved aside goes back where it was, and the next write
        // judges it again; what the list replaced is owed still.
        if (backUpFile && ! readWhole && Backup::moveBack (written.backups.getLast(), reached))
        {
            written.backups.removeLast();

            if (listReplacedIt)
                known.owed = Owed::whatTheFileHolds;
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
    return OpenedFile (held->file()).readAll (onDisk, LibraryFile::largestFile) == FileRead::whole
        && mergeChangesIn (library, onDisk);
}

bool DefaultLibrary::mergeChangesIn (LibraryFile& library, const juce::MemoryBlock& onDisk)
{
    if (known.owed == Owed::whatTheFileHolds || (known.seen.has_value() && sameBytes (*known.seen, onDisk)) || ! mergeWith (library, onDisk))
        return false;

    sees (onDisk);
    return true;
}

bool DefaultLibrary::mergeWith (LibraryFile& library, const juce::MemoryBlock& onDisk) const
{
    LibraryFile theirs, before;

    if (theirs.takeImage (onDisk) != LibraryRead::whole || before.takeImage (known.base) != LibraryRead::whole)
        return false;

    auto merged = mergedLibraryEntries (before.entries, library.entries, theirs.entries);
    library.entries.swapWith (merged);
    return true;
}
