#include "arrangements/LibraryKeeper.h"
#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryMessages.h"

#include <utility>
#include <unistd.h>

LibraryKeeper::LibraryKeeper (StsFile& shownList, std::function<void()> laterFound)
    : list (shownList), held (std::make_shared<HeldLibrary> (shownList.libraryFile)), file (held), taken (*held),
      unwritten (*held), foundLater (std::move (laterFound))
{
}

// A search that ended with nothing more to take up or tell hands nothing
// over, and none does while the lists wait for the library to be read.
void LibraryKeeper::lookForLists()
{
    search = std::make_unique<KeptListSearch> (taken.placesOfLists(), [this] (std::vector<ReachedFile> lists)
    {
        if (listsWaitForTheLibrary || (lists.empty() && holdingNoList.unreadable == 0))
            return;

        takeUpLater (std::move (lists));
        foundLater();
    });
}

// A list that a page left unsaved is written at once, and so is one that the
// file held only in part: the damage is told once, with the backup that keeps
// what the file held. What was taken up is told as the write went. The
// library is read before any kept list is claimed: whatever stands at their
// names, the page reads it first. Lists kept by other pages are made in the
// entries the library holds; where the page could not read them, the lists
// wait for the first write that does, which looks for them again.
juce::String LibraryKeeper::open()
{
    lookForLists();
    const int listsContinued = taken.continueClosedPages (file, list.library);
    const bool continued = listsContinued > 0;
    const auto read = continued ? LibraryRead::whole : file.read (list.library);

    if (! continued && read == LibraryRead::missing)
    {
        list.library.loadFromBlock (builtInLibraryImage());
        list.library.modified = false;
        file.startFrom (list.library);
    }

    const auto toldOfTheOpening = toldOfBackups (taken.backupsOfClosedPages()) + " " + toldOfTheRead (continued, read);
    const bool damaged = read == LibraryRead::cutShort || read == LibraryRead::trailing;
    listsWaitForTheLibrary = ! continued && ! wasTaken (read) && read != LibraryRead::missing && read != LibraryRead::malformed
                          && read != LibraryRead::tooLarge;

    if (listsWaitForTheLibrary)
        return juce::StringArray { toldOfTheOpening.trim(),
                                   LibraryMessages::listsWaitForTheLibrary ((int) search->foundAtOnce().lists.size()) }
                   .joinIntoString (" ").trim();

    return takeUp (search->foundAtOnce(), toldOfTheOpening.trim(), continued || damaged || writeLeftHalfDone(), listsContinued);
}

// A page that continues the list of one that closed here tells what a page
// of a new program would tell of the file: it reads it for that alone.
juce::String LibraryKeeper::toldOfTheRead (bool continued, LibraryRead read)
{
    LibraryFile looked;
    const auto told = continued ? looked.readLibraryFile (held->file()) : read;
    const auto why = continued ? looked.notReadBecause : list.library.notReadBecause;

    if (told == LibraryRead::missing && held->leadsIntoAMissingFolder())
        return LibraryMessages::folderNotThere (libraryName());

    if (const auto refused = held->file().refusedLink(); told == LibraryRead::plantedLink && refused.has_value())
        return LibraryMessages::reachedThroughAnotherUsersLink (libraryName(), *refused);

    const auto ofRead = LibraryMessages::ofRead (libraryName(), told, why);
    const bool readLater = told == LibraryRead::refused || told == LibraryRead::denied;
    return readLater ? ofRead + " " + LibraryMessages::entriesShownOnceRead() : ofRead;
}

// A write of kept lists that a writer left half-done is ended by the next
// write: the page makes one at once, so that what it held shows.
bool LibraryKeeper::writeLeftHalfDone() const
{
    const auto& places = taken.placesOfLists();
    return ! places.empty() && ! places.front().usersOwnFolder
        && KeptListsWrite::isLeftAt (places.front().library, held->usersOwnPlace());
}

std::vector<KeptListClaim*> LibraryKeeper::listsGoing() const
{
    auto lists = taken.claims();

    if (auto* own = unwritten.ownClaim())
        lists.push_back (own);

    return lists;
}

void LibraryKeeper::takeUpLater (std::vector<ReachedFile> lists)
{
    if (! foundLaterLists.has_value())
        foundLaterLists.emplace();

    for (auto& found : lists)
        foundLaterLists->push_back (std::move (found));
}

juce::String LibraryKeeper::takeUpFoundLater()
{
    auto lists = std::move (*foundLaterLists);
    foundLaterLists.reset();
    return takeUp (KeptList::Found (std::move (lists)), {}, false);
}

// The round goes on while the lists taken up went with a write, or into the
// page's own kept list; the lists not reached then wait for the next page.
juce::String LibraryKeeper::takeUp (KeptList::Found found, const juce::String& toldOfTheOpening, bool writeAnyway,
                                    int listsContinued)
{
    LibraryTakeUp::Round round (std::move (found));
    LibraryTakeUp::Taken result;
    result.changedTheList = listsContinued;
    juce::StringArray toldOfWrites;

    // The rows follow the entries read, and then what each round changed.
    for (bool first = true; first || (! round.isOver() && ! taken.holdsAny()); first = false)
    {
        const auto selection = list.selection();
        const auto next = taken.takeUpNext (round, list.library);
        result += next;

        if (first || next.changedTheList > 0)
            list.entriesChanged (selection);

        if (writeAnyway || taken.holdsAny())
            toldOfWrites.addIfNotAlreadyThere (save());

        writeAnyway = false;
    }

    using Where = LibraryMessages::TakenUp;
    const auto where = ! unsaved ? Where::inTheLibrary : heldOff ? Where::waitingForAnotherWriter : Where::notInTheLibraryYet;

    juce::StringArray told { toldOfTheOpening, LibraryMessages::takenUp (libraryName(), result.changedTheList, where) };
    told.addArray (toldOfWrites);
    told.add (toldOfFilesThatHoldNoList (result));
    told.add (LibraryMessages::listsTooLargeToTakeUp (libraryName(), result.tooLarge));
    told.add (LibraryMessages::notFilesAtKeptNames (libraryName(), result.notFiles));

    if (taken.ownChangesHeldElsewhere (list.library, round.heldByOthers()))
        told.add (LibraryMessages::ownChangesHeldElsewhere (libraryName()));

    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

// Files found later that hold no list are told once the search for them
// ended, in one message, however many times it handed some over.
juce::String LibraryKeeper::toldOfFilesThatHoldNoList (const LibraryTakeUp::Taken& found)
{
    holdingNoList += found;

    if (search != nullptr && search->isStillLooking())
        return {};

    const auto named = [this] (const juce::Array<juce::File>& backups)
    {
        juce::StringArray names;

        for (const auto& backup : backups)
            names.add (nameBesideLibrary (backup));

        return names;
    };

    const auto told = LibraryMessages::noChangesAtKeptNames (libraryName(), holdingNoList.unreadable, holdingNoList.unreadableOfOthers,
                                                             named (holdingNoList.unreadableKeptAs),
                                                             named (holdingNoList.unreadableHeldAlready));
    holdingNoList = {};
    return told;
}

// What the file did not take is kept at once, with the lists taken up, whose
// changes the list holds: those go then. A write another writer held off is
// kept too, and tried again, so that a program killed meanwhile loses nothing.
DefaultLibrary::Written LibraryKeeper::writeOrKeep (int waitMilliseconds)
{
    auto written = file.write (list.library, waitMilliseconds, listsGoing());
    unsaved = ! written.ok;
    heldOff = written.busy;

    if (written.ok)
    {
        taken.dropTaken();
        unwritten.written();
    }
    else
    {
        kept = unwritten.keep (KeptList::changesBetween (file.entriesRead(), list.library));

        if (kept.where != UnwrittenChanges::Where::nowhere)
            taken.dropTaken();
    }

    return written;
}

// Only a write that failed for a cause that does not pass is told at once.
// Once the file takes changes the user was told are kept, or not saved, the
// user is told so.
juce::String LibraryKeeper::save (int waitMilliseconds)
{
    const auto selection = list.selection();
    const bool wasHeldOff = heldOff;
    auto written = writeOrKeep (waitMilliseconds);

    if (! written.listsBack.empty())
        takeUpLater (std::move (written.listsBack));

    if (written.ok && std::exchange (listsWaitForTheLibrary, false))
    {
        lookForLists();

        if (const auto& found = search->foundAtOnce().lists; ! found.empty())
            takeUpLater (found);
    }

    if (written.busy && ! wasHeldOff)
        retries = 0;

    if (written.merged)
        list.entriesChanged (selection);

    juce::StringArray told;

    if (written.endedLeftWrite)
        told.add (LibraryMessages::leftWriteEnded (libraryName()));

    if (written.ok)
    {
        switch (std::exchange (toldUnsaved, ToldUnsaved::nothing))
        {
            case ToldUnsaved::kept:     told.add (LibraryMessages::takenUp (libraryName(), 1, LibraryMessages::TakenUp::inTheLibrary)); break;
            case ToldUnsaved::notSaved: told.add (LibraryMessages::unsavedChangesSaved (libraryName())); break;
            case ToldUnsaved::nothing:  break;
        }
    }

    if (! written.ok && ! written.busy)
    {
        told.add (whyNotSaved (written));
        told.add (whereKept (written.problem));
    }

    told.add (toldOfBackups (written.backups));

    if (! toldOfTheFolderMoved && held->folderMovedFromItsPath())
    {
        toldOfTheFolderMoved = true;
        const auto path = held->file().path().getParentDirectory();
        told.add (LibraryMessages::folderMovedFromItsPath (libraryName(), path, path.isDirectory()));
    }
    else if (! toldOfTheFolderMoved && held->usersFolderReachedAgain())
    {
        toldOfTheFolderMoved = true;
        told.add (LibraryMessages::usersFolderReachedAgain (libraryName(), held->path().getParentDirectory()));
    }

    told.removeEmptyStrings();
    return toldOnce (told.joinIntoString (" "), written.ok);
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

// What stands at the library's name is named where it is another user's
// link, which the user's own link at the library's path leads to.
juce::String LibraryKeeper::whyNotSaved (const DefaultLibrary::Written& written)
{
    if (written.unread != FileProblem::none)
        return LibraryMessages::leftUnread (libraryName(), written.unread);

    const auto atItsName = held->file();

    if (const auto refused = atItsName.refusedLink(); written.problem == FileProblem::plantedLink && refused.has_value())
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

// A write held off briefly and then done says nothing: only changes the
// user was told are kept are told once in the library.
juce::String LibraryKeeper::whereKept (FileProblem whyNotWritten)
{
    toldUnsaved = kept.where != UnwrittenChanges::Where::nowhere ? ToldUnsaved::kept
                : kept.changes > 0                                 ? ToldUnsaved::notSaved
                                                                   : ToldUnsaved::nothing;

    switch (kept.where)
    {
        case UnwrittenChanges::Where::besideTheLibrary: return LibraryMessages::changesKeptBeside();
        case UnwrittenChanges::Where::inTheUsersFolder: return LibraryMessages::changesKeptIn (kept.folder);
        case UnwrittenChanges::Where::nowhere:          break;
    }

    return LibraryMessages::changesNotSaved (kept.changes, kept.problem == whyNotWritten ? FileProblem::none : kept.problem,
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

// What the file could not take is kept as the page's changes, which hold
// those of the lists it took up, and left for the next page on the same file
// in this process, which also names a backup made now. Here the write waits
// as long as a writer may: the page is going, and no later try will come.
LibraryKeeper::~LibraryKeeper()
{
    if (! unsaved)
        return;

    const auto written = writeOrKeep (WriterLock::standardWaitMilliseconds);
    ClosedLibraryPages::Left left { list.libraryFile, {}, written.backups };

    if (! written.ok)
    {
        auto leftKept = unwritten.leave();
        left.unsaved.push_back ({ file.ledger(), list.library.image(), std::move (leftKept.bytes), leftKept.at, taken.handOverTaken(),
                                  changesInNoFile() });
    }

    if (! left.unsaved.empty() || ! left.backups.isEmpty())
        ClosedLibraryPages::leave (std::move (left));
}

// A backup beside the file a link names is named with its folder: it is not
// where the user looks for the library. One gone since is not named.
juce::String LibraryKeeper::toldOfBackups (const juce::Array<juce::File>& backups) const
{
    juce::StringArray names;
    const auto beside = held->file();

    for (const auto& backup : backups)
    {
        const bool besideTheLibrary = beside.isReached() && backup.getParentDirectory() == beside.path().getParentDirectory();

        if (besideTheLibrary ? beside.sibling (backup.getFileName()).look().isFile() : existsAsFile (backup))
            names.add (nameBesideLibrary (backup));
    }

    return LibraryMessages::earlierLibraryKept (names);
}

juce::String LibraryKeeper::nameBesideLibrary (const juce::File& backup) const
{
    const auto folder = backup.getParentDirectory();
    const auto usersOwn = held->usersOwnPlace();
    return folder == list.libraryFile.getParentDirectory() || (usersOwn.isReached() && folder == usersOwn.path().getParentDirectory())
               ? backup.getFileName()
               : backup.getFullPathName();
}
