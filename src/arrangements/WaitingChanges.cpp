/*
 * Gathers the changes waiting for a library write: first what closed pages left
 * (ClosedLibraryPages), then each waiting file in the user's own folder that is the user's,
 * unlocked by any page and read whole. makeIn makes them in the library and keeps each file taken
 * locked in `taken`. written then removes those files and records the folder's state when nothing
 * was left, so the next makeIn can skip listing it. What closed pages left is given back by the
 * destructor unless written cleared it first.
 */
#include "arrangements/WaitingChanges.h"
#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/WaitingFile.h"
#include "core/Backup.h"
#include "core/FileContent.h"

#include <sys/file.h>
#include <unistd.h>

namespace
{
    // The waiting files at the place, by name alone: none where the folder is
    // not the user's own.
    std::vector<ReachedFile> filesAt (const ReachedFile& place)
    {
        std::vector<ReachedFile> files;

        if (! WaitingFile::isInUsersOwnFolder (place))
            return files;

        const auto libraryName = juce::String::fromUTF8 (place.name());

        if (const auto names = place.namesInFolder())
            for (const auto& name : *names)
                if (WaitingFile::isNameOfOne (libraryName, name))
                    files.push_back (place.sibling (name));

        return files;
    }

    // No open page holds it: the lock is had, and held. A file system that
    // keeps no locks leaves every file to be taken up.
    bool lockIfNoPageHolds (int descriptor)
    {
        if (::flock (descriptor, LOCK_EX | LOCK_NB) == 0)
            return true;

        // A failed lock for any other reason, EWOULDBLOCK above all, means a page holds the file.
        return errno == ENOLCK || errno == EOPNOTSUPP || errno == EINVAL;
    }
}

WaitingChanges::WaitingChanges (const ReachedFile& usersOwnPlace, const juce::File& library)
    : place (usersOwnPlace), libraryPath (library)
{
}

WaitingChanges::~WaitingChanges()
{
    for (auto& left : leftByClosedPages)
        ClosedLibraryPages::leave (std::move (left));
}

bool WaitingChanges::anyAt (const ReachedFile& usersOwnPlace, const juce::File& library)
{
    if (ClosedLibraryPages::anyFor (library))
        return true;

    for (const auto& file : filesAt (usersOwnPlace))
    {
        auto opened = PlainFile::open (file, O_RDONLY);

        // The lock serves only as a test: the first free file answers true.
        if (opened.isOpen() && lockIfNoPageHolds (opened.descriptor.get()))
            return true;
    }

    return false;
}

WaitingChanges::FolderSeen WaitingChanges::FolderSeen::of (const ReachedFile& place)
{
    FolderSeen folder;
    struct stat info;

    // The folder's modification time changes whenever a name in it is made or removed; an
    // unreached or unreadable folder stays unseen, and an unseen one never matches, so it is
    // listed.
    if (place.isReached() && ::fstat (place.folder(), &info) == 0)
       #ifdef __APPLE__
        folder = { info.st_dev, info.st_ino, info.st_mtimespec, true };
       #else
        folder = { info.st_dev, info.st_ino, info.st_mtim, true };
       #endif

    return folder;
}

bool WaitingChanges::FolderSeen::isSameAs (const FolderSeen& other) const noexcept
{
    return seen && other.seen && device == other.device && number == other.number && changed.tv_sec == other.changed.tv_sec
        && changed.tv_nsec == other.changed.tv_nsec;
}

// Only the user's own plain files are read: the folder is theirs alone, but
// root's, or a link, may stand there all the same.
int WaitingChanges::makeIn (LibraryFile& library, const FolderSeen& seenEmpty)
{
    int changes = 0;

    for (auto& left : ClosedLibraryPages::takeUp (libraryPath))
    {
        if (const auto made = LibraryChanges::of (left.changes))
        {
            made->makeIn (library);
            changes += made->count();
        }

        // Kept even when it held no changes, so that the destructor gives each back unless written
        // clears them.
        leftByClosedPages.push_back (std::move (left));
    }

    // The folder stands as it did when it held no waiting file, so listing it would find none.
    if (FolderSeen::of (place).isSameAs (seenEmpty))
    {
        noneLeft = true;
        return changes;
    }

    const auto files = filesAt (place);

    for (const auto& file : files)
    {
        OpenedFile opened (file);

        // Only files the effective user owns are read.
        if (! opened.isOpen() || opened.owner() != ::geteuid())
            continue;

        if (! lockIfNoPageHolds (opened.descriptor()))
            continue;

        juce::MemoryBlock bytes;

        // Left in place; whyUnread keeps only the last file's problem.
        if (opened.readAll (bytes, LibraryChanges::largestImage) != FileRead::whole)
        {
            unread.add (file.path());
            whyUnread = opened.problem();
            continue;
        }

        const auto read = LibraryChanges::of (bytes);

        if (! read)
        {
            // A backup that cannot be made leaves the file, and so keeps noneLeft false.
            if (const auto backedUp = Backup::move (file))
                setAside.add (backedUp.backup);

            continue;
        }

        // With an image of 900 bytes, entries of 200 and a largest file of 1000, the file is
        // skipped.
        if (library.imageSize() + LibraryFile::sizeOfEntries (read->added) > LibraryFile::largestFile)
        {
            tooLarge.add (file.path());
            continue;
        }

        read->makeIn (library);
        changes += read->count();

        // The descriptor stays open, and the lock held, until written.
        taken.push_back ({ file, opened.keepOpen() });
    }

    // True when every listed file was taken or set aside (or none was listed); any unread, held or
    // too large file makes it false.
    noneLeft = taken.size() + (size_t) setAside.size() == files.size();
    return changes;
}

void WaitingChanges::written (FolderSeen& seenEmpty)
{
    for (auto& file : taken)
    {
        struct stat held;

        // Only the file locked goes: another put at its name since is left.
        if (::fstat (file.locked.get(), &held) == 0 && file.name.look().isSameFileAs (held))
            ::unlinkat (file.name.folder(), file.name.name(), 0);
    }

    taken.clear();
    leftByClosedPages.clear();
    // Seen after the removals, so the folder's new time is what is kept; otherwise it is unseen
    // and the next makeIn lists it again.
    seenEmpty = noneLeft ? FolderSeen::of (place) : FolderSeen();
}
