#include "arrangements/LibraryKeeper.h"
#include "arrangements/BuiltInLibrary.h"
#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/LibraryMessages.h"
#include "arrangements/WaitingChanges.h"
#include "core/SameBytes.h"

#include <utility>
#include <unistd.h>

LibraryKeeper::LibraryKeeper (StsFile& shownList)
    : list (shownList), held (std::make_shared<HeldLibrary> (shownList.libraryFile)), file (held), waiting (*held)
{
}

// A file that held its entries only in part is written at once: the damage
// is told once, with the backup that keeps what the file held. Changes that
// wait for a write are taken up by a write made now, where the library was
// read whole; they are never made in what a page shows of a library it
// could not read, nor in the built-in entries.
juce::String LibraryKeeper::open()
{
    const auto reached = held->file();
    const auto read = file.read (list.library, reached);

    if (read == LibraryRead::missing)
    {
        list.library.loadFromBlock (builtInLibraryImage());
        list.library.modified = false;
        file.startFrom (list.library);
    }

    list.rebuildIndex();
    libraryUnread = read == LibraryRead::refused || read == LibraryRead::denied;

    juce::StringArray told { toldOfTheRead (read, reached) };
    const bool damaged = read == LibraryRead::cutShort || read == LibraryRead::trailing;
    const bool changesWait = WaitingChanges::anyAt (held->usersOwnPlace(), held->path());

    if (damaged || (read == LibraryRead::whole && changesWait))
        told.add (save());
    else if (changesWait)
        told.add (read == LibraryRead::missing && ! held->leadsIntoAMissingFolder() ? LibraryMessages::waitingUntilMade()
                                                                                    : LibraryMessages::waitingUntilRead());

    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

// The link the read met is named: the one the walk of this read refused.
juce::String LibraryKeeper::toldOfTheRead (LibraryRead read, const ReachedFile& reached)
{
    if (read == LibraryRead::missing && held->leadsIntoAMissingFolder())
        return LibraryMessages::folderNotThere (libraryName());

    if (const auto& refused = reached.refusedLink(); read == LibraryRead::plantedLink && refused.has_value())
        return LibraryMessages::reachedThroughAnotherUsersLink (libraryName(), *refused);

    const auto ofRead = LibraryMessages::ofRead (libraryName(), read, list.library.notReadBecause);
    return libraryUnread ? ofRead + " " + LibraryMessages::entriesShownOnceRead() : ofRead;
}

// What the file did not take waits at once, in the page's own waiting file:
// a write another writer held off too, which is tried again, so that a
// program killed meanwhile loses nothing.
DefaultLibrary::Written LibraryKeeper::writeOrKeep (int waitMilliseconds)
{
    auto written = file.write (list.library, waitMilliseconds);
    unsaved = ! written.ok;
    heldOff = written.busy;

    if (written.ok)
    {
        waiting.written();
        kept = {};
        return written;
    }

    const auto changes = LibraryChanges::between (file.entriesRead(), list.library);
    changesKept = changes.count();
    kept = waiting.keep (changes);

    // A folder that takes this file again takes what closed pages left in none.
    if (kept.inAFile)
        ClosedLibraryPages::keepInUsersFolders();

    return written;
}

// Only a write that failed for a cause that does not pass is told at once.
// Once the file takes changes the user was told wait, or are not saved, the
// user is told so.
juce::String LibraryKeeper::save (int waitMilliseconds)
{
    const auto selection = list.selection();
    const bool wasHeldOff = heldOff;
    auto written = writeOrKeep (waitMilliseconds);

    // A library this write made, where there was none, takes up at once the
    // changes that wait for one read whole: the next write reads it so.
    if (written.ok && written.made && WaitingChanges::anyAt (held->usersOwnPlace(), held->path()))
    {
        auto madeThen = std::move (written);
        written = writeOrKeep (waitMilliseconds);
        written.backups.addArray (madeThen.backups);
        written.merged = written.merged || madeThen.merged;
    }

    if (written.busy && ! wasHeldOff)
        retries = 0;

    if (written.merged)
        list.entriesChanged (selection);

    juce::StringArray told;

    if (written.ok)
    {
        libraryUnread = false;
        told.add (toldOfWhatWaited (written));
    }
    else if (! written.busy)
    {
        told.add (whyNotSaved (written));
        told.add (whereKept (written.problem));
    }

    told.add (LibraryMessages::waitingFilesNotRead (written.waitingUnread, written.whyWaitingUnread));
    told.add (LibraryMessages::waitingFilesSetAside (written.waitingSetAside));
    told.add (LibraryMessages::waitingFilesTooLarge (libraryName(), written.waitingTooLarge));
    told.add (toldOfBackups (written));
    told.add (toldOfTheFolder());
    told.removeEmptyStrings();
    return toldOnce (told.joinIntoString (" "), written.ok);
}

juce::String LibraryKeeper::toldOfWhatWaited (const DefaultLibrary::Written& written)
{
    const auto toldBefore = std::exchange (toldUnsaved, ToldUnsaved::nothing);
    const int ownChanges = toldBefore == ToldUnsaved::waiting ? std::exchange (changesKept, 0) : 0;

    if (written.changesTakenUp + ownChanges > 0)
        return LibraryMessages::waitedAndSaved (libraryName(), written.changesTakenUp + ownChanges);

    return toldBefore == ToldUnsaved::notSaved ? LibraryMessages::unsavedChangesSaved (libraryName()) : juce::String();
}

// A write that fails as the last one did says nothing more: the user was
// told, and nothing changed since.
juce::String LibraryKeeper::toldOnce (const juce::String& told, bool written)
{
    if (written)
    {
        toldOfTheLastFailure.clear();
        return told;
    }

    if (told.isEmpty() || told == toldOfTheLastFailure)
        return {};

    toldOfTheLastFailure = told;
    return told;
}

juce::String LibraryKeeper::whyUnsaved() const
{
    if (! unsaved)
        return {};

    if (heldOff)
        return LibraryMessages::heldByAnotherWriter (libraryName());

    return toldOfTheLastFailure;
}

int LibraryKeeper::changesInNoFile() const
{
    if (! unsaved || kept.inAFile || sameBytes (savedElsewhere, list.library.image()))
        return 0;

    return changesKept;
}

// What stands at the library's name is named where it is another user's
// link, which the user's own link at the library's path leads to.
juce::String LibraryKeeper::whyNotSaved (const DefaultLibrary::Written& written)
{
    if (written.unread != FileProblem::none)
        return LibraryMessages::leftUnread (libraryName(), written.unread);

    const auto atItsName = held->file();

    if (const auto& refused = atItsName.refusedLink(); written.problem == FileProblem::plantedLink && refused.has_value())
        return LibraryMessages::notSavedThroughAnotherUsersLink (libraryName(), *refused);

    // The page holds its folder gone, and a page opened anew would reach the one at its path.
    if (written.problem == FileProblem::missing && held->folderMadeAgainAtItsPath())
        return LibraryMessages::folderMadeAgain (libraryName());

    if (written.problem == FileProblem::notAFile && atItsName.isReached())
        if (const auto look = atItsName.look(); look.isLink() && look.info.st_uid != ::geteuid())
            return LibraryMessages::linkInTheWay (libraryName(), { atItsName.path(), look.info.st_uid });

    return LibraryMessages::notSaved (libraryName(), written.problem, written.ownerOnly,
                                      FileMessages::nameBeside (list.libraryFile, written.inTheWay));
}

juce::String LibraryKeeper::whereKept (FileProblem whyNotWritten)
{
    toldUnsaved = kept.inAFile ? ToldUnsaved::waiting : changesKept > 0 ? ToldUnsaved::notSaved : ToldUnsaved::nothing;

    if (kept.inAFile)
        return LibraryMessages::changesWaitIn (kept.folder);

    return LibraryMessages::changesNotSaved (changesKept, kept.problem == whyNotWritten ? FileProblem::none : kept.problem,
                                             FileMessages::nameBeside (list.libraryFile, {}));
}

juce::String LibraryKeeper::tryAgain()
{
    ++retries;
    juce::StringArray told { save() };

    if (heldOff && retries == retriesBeforeTold)
        told.addArray ({ LibraryMessages::heldByAnotherWriter (libraryName()), whereKept (FileProblem::none) });

    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

juce::String LibraryKeeper::toldOfTheFolder()
{
    if (toldOfTheFolderMoved)
        return {};

    if (held->folderMovedFromItsPath())
    {
        toldOfTheFolderMoved = true;
        const auto path = held->file().path().getParentDirectory();
        return LibraryMessages::folderMovedFromItsPath (libraryName(), path, path.isDirectory());
    }

    if (held->usersFolderReachedAgain())
    {
        toldOfTheFolderMoved = true;
        return LibraryMessages::usersFolderReachedAgain (libraryName(), held->path().getParentDirectory());
    }

    return {};
}

// Here the write waits as long as a writer may: the page is going, and no
// later try will come. What no file could take stays in this program for the
// next page on the same library.
LibraryKeeper::~LibraryKeeper()
{
    if (! unsaved)
        return;

    if (const auto written = writeOrKeep (WriterLock::standardWaitMilliseconds); written.ok || kept.inAFile)
        return;

    ClosedLibraryPages::leave ({ list.libraryFile, LibraryChanges::between (file.entriesRead(), list.library).image(),
                                 changesInNoFile() });
}

juce::String LibraryKeeper::toldOfBackups (const DefaultLibrary::Written& written) const
{
    juce::StringArray names;

    for (const auto& backup : written.backups)
        names.add (nameOf (backup));

    return juce::StringArray { LibraryMessages::earlierLibraryKept (names),
                               written.emptiedEntries == juce::File() ? juce::String()
                                                                      : LibraryMessages::emptiedEntriesKept (nameOf (written.emptiedEntries)) }
        .joinIntoString (" ").trim();
}

// A backup beside the file a link names is named with its folder: it is not
// where the user looks for the library.
juce::String LibraryKeeper::nameOf (const juce::File& file) const
{
    return file.getParentDirectory() == list.libraryFile.getParentDirectory() ? file.getFileName() : file.getFullPathName();
}
