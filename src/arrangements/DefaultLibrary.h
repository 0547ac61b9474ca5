#pragma once

#include <memory>
#include <optional>

#include "arrangements/HeldLibrary.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/WaitingChanges.h"
#include "core/WriterLock.h"

// The default library file as one library page keeps it in step with its
// list. Other instances, in this process or another, write the file while the
// page is open, and the file may be damaged; neither loses an entry: a file
// changed meanwhile gets this page's changes merged into it, and whatever the
// file holds that the list does not take is first backed up. The read, merge
// and replace of a write run under the file's writer lock, and the file stays
// in place until its replacement is written whole.
//
// A write decides from what it reads under the lock, never from what the
// page read before: a library read whole is merged with the page's changes,
// and takes up the changes that wait for such a write (WaitingChanges); a
// file read whole that holds none whole (damaged, no library at all), or too
// large for one, is backed up and replaced; one that could not be read
// (whatever the error: its rights, a failing or unreachable disk, too many
// files open) is left as it is, and the page keeps its changes.
//
// What the page knew of the file is one small ledger: the bytes of it the
// list holds whole (`seen`: what is there is safe, in the list or in a
// backup), the entries the list held when it last read, wrote or merged the
// file (`base`: what its changes are counted from), and what must still be
// backed up before the file is replaced because the user did it (`owed`).
// A blank cell leaves the field as it was.
//
//   what happened                 | seen             | base              | owed
//   ------------------------------+------------------+-------------------+--------------------
//   read whole                    | its bytes        | its entries       | nothing
//   read otherwise, or no file    | none             | what the list     | nothing
//                                 |                  | shows             |
//   the list replaced (LOAD)      |                  |                   | what the file holds
//   the list emptied by the user  |                  |                   | the list's entries
//   merged with another's write   | their bytes      | their entries     |
//   backed up                     | its bytes, or    | its entries       | nothing
//                                 | none when moved  |                   |
//   the list written              | the list's image | the list's image  | nothing
//
// Once backed up, a debt is paid: a write that fails after the backup was made
// makes none again when it is retried, and a debt stays until it is paid,
// whatever fails on the way.
//
// The file is the one its page holds (HeldLibrary), and every write takes
// the path every writer of a library takes (LockedLibrary).
class DefaultLibrary
{
public:
    // The file as a page that opened now holds it.
    explicit DefaultLibrary (juce::File path) : DefaultLibrary (std::make_shared<HeldLibrary> (std::move (path))) {}

    // The file as the page holds it.
    explicit DefaultLibrary (std::shared_ptr<HeldLibrary> library) : held (std::move (library)) {}

    const juce::File& path() const noexcept { return held->path(); }

    // Whether a path names the default file (also through another name: a
    // link, or a second name of the same file).
    bool isThisFile (const juce::File& other) const { return held->isThisFile (other); }

    // Reads the file, as the page reached it, into the library (see
    // LibraryFile::readLibraryFile). A missing file leaves the library alone:
    // the page then calls startFrom.
    LibraryRead read (LibraryFile& library, const ReachedFile& reached);
    LibraryRead read (LibraryFile& library) { return read (library, held->file()); }

    // The list holds what stands for the file while there is none (the
    // built-in library): the base of a later merge.
    void startFrom (const LibraryFile& library);

    // The list was replaced by another file's entries: what the file holds
    // then is backed up before it is replaced.
    void listReplaced();

    // The user emptied the list, which showed these entries: they are backed
    // up before the file is replaced, however often that fails.
    void listEmptied (const LibraryFile& shown);

    // The entries the list and the file both held when the page last read,
    // wrote or merged it: what the list's changes are counted from.
    const juce::MemoryBlock& entriesRead() const noexcept { return base; }

    struct Written
    {
        bool ok = false;
        bool busy = false;                    // another writer held the file all the wait: nothing was tried
        FileProblem unread = FileProblem::none;   // why the file could not be read: it was left as it is (LockedLibrary::whyUnread)
        bool ownerOnly = false;               // the file is another user's, in a folder that lets only a file's owner replace it:
                                              // whatever else stood in the way, no write of this user's could replace it
        bool merged = false;                  // the library took the entries another instance wrote, or changes that waited
        bool made = false;                    // there was no file: the library was made
        FileProblem problem = FileProblem::none;   // why the file could not be reached or replaced
        juce::File inTheWay;                  // its lock's file, where that stood in the way: to name it where it is
        juce::Array<juce::File> backups;      // what the file held, backed up before it was replaced
        juce::File emptiedEntries;            // the entries the user emptied the list of, backed up
        int changesTakenUp = 0;               // changes that waited, in the library now
        juce::Array<juce::File> waitingUnread;   // files of changes that wait, not read: left for a later write
        FileProblem whyWaitingUnread = FileProblem::none;
        juce::Array<juce::File> waitingSetAside; // files at their names that held no changes, backed up as these
        juce::Array<juce::File> waitingTooLarge; // files of changes that would make the library larger than it is read back
    };

    // Writes the library's entries over the file, merged first with a file
    // changed since the last read or write, and with the changes that wait
    // for a write that read it whole (the library then holds the merge).
    // What is owed, and a file that holds no library whole, are backed up
    // first; nothing is written while that fails, while the writer lock is
    // not had within the wait, or while the file could not be read. The
    // modified flag stays.
    Written write (LibraryFile& library, int waitMilliseconds = WriterLock::standardWaitMilliseconds);

private:
    // The merge with a library read whole, when it changed since it was last
    // seen and the list does not replace it anyway.
    bool mergeChangesIn (LibraryFile& library, const juce::MemoryBlock& onDisk);

    // The file holds these bytes, which the list took or a backup holds.
    void sees (const juce::MemoryBlock& bytes);

    // The file holds the list's image.
    void holdsList (const juce::MemoryBlock& image);

    enum class Owed { nothing, whatTheFileHolds, theseEntries };

    std::shared_ptr<HeldLibrary> held;
    WaitingChanges::FolderSeen usersFolderWithoutWaitingFiles;
    std::optional<juce::MemoryBlock> seen;
    juce::MemoryBlock base;
    Owed owed = Owed::nothing;
    juce::MemoryBlock owedEntries;
};
