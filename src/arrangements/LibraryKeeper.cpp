#include "arrangements/LibraryKeeper.h"
#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryMessages.h"

#include <utility>

LibraryKeeper::LibraryKeeper (StsFile& shownList, std::function<void()> laterFound)
    : list (shownList), held (std::make_shared<HeldLibrary> (shownList.libraryFile)), file (held), taken (*held),
      unwritten (*held), foundLater (std::move (laterFound))
{
}

// A list that a page left unsaved is written at once, and so is one that the
// file held only in part: the damage is told once, with the backup that keeps
// what the file held. What was taken up is told as the write went.
juce::String LibraryKeeper::open()
{
    search = std::make_unique<KeptListSearch> (taken.placesOfLists(), [this] (std::vector<ReachedFile> lists)
    {
        takeUpLater (std::move (lists));
        foundLater();
    });

    auto claimed = taken.claimAll (search->foundAtOnce());
    const bool continued = taken.continueClosedPages (claimed, file, list.library);
    const auto read = continued ? LibraryRead::whole : file.read (list.library);

    if (! continued && read == LibraryRead::missing)
    {
        list.library.loadFromBlock (builtInLibraryImage());
        list.library.modified = false;
        file.startFrom (list.library);
    }

    const auto toldOfTheOpening = toldOfBackups (taken.backupsOfClosedPages()) + " "
                                + LibraryMessages::ofRead (libraryName(), read, list.library.notReadBecause);
    const bool damaged = read == LibraryRead::cutShort || read == LibraryRead::trailing;
    return takeUp (std::move (claimed), toldOfTheOpening.trim(), continued || damaged || writeLeftHalfDone());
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
    return takeUp (taken.claimAll (lists), {}, false);
}

juce::String LibraryKeeper::takeUp (LibraryTakeUp::Claimed claimed, const juce::String& toldOfTheOpening, bool writeAnyway)
{
    const auto held = claimed.held;
    const auto selection = list.selection();
    const auto result = taken.takeUp (std::move (claimed), list.library);
    list.entriesChanged (selection);

    const auto written = writeAnyway || taken.holdsAny() ? save() : juce::String();
    juce::StringArray backups;

    for (const auto& backup : result.unreadableKeptAs)
        backups.add (nameBesideLibrary (backup));

    using Where = LibraryMessages::TakenUp;
    const auto where = ! unsaved ? Where::inTheLibrary : heldOff ? Where::waitingForAnotherWriter : Where::notInTheLibraryYet;

    juce::StringArray told { toldOfTheOpening,
                             LibraryMessages::takenUp (libraryName(), result.changedTheList, where),
                             written,
                             LibraryMessages::noChangesAtKeptNames (libraryName(), result.unreadable,
                                                                    result.unreadableOfOthers, backups) };

    if (taken.ownChangesHeldElsewhere (list.library, held))
        told.add (LibraryMessages::ownChangesHeldElsewhere (libraryName()));

    told.removeEmptyStrings();
    return told.joinIntoString (" ");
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

    if (written.busy && ! wasHeldOff)
        retries = 0;

    if (written.merged)
        list.entriesChanged (selection);

    juce::StringArray told;

    if (written.ok)
    {
        toldOfGoneFolder.clear();

        switch (std::exchange (toldUnsaved, ToldUnsaved::nothing))
        {
            case ToldUnsaved::kept:     told.add (LibraryMessages::takenUp (libraryName(), 1, LibraryMessages::TakenUp::inTheLibrary)); break;
            case ToldUnsaved::notSaved: told.add (LibraryMessages::unsavedChangesSaved (libraryName())); break;
            case ToldUnsaved::nothing:  break;
        }
    }

    if (! written.ok && ! written.busy)
        told.add (toldOfFailure (written));

    told.add (toldOfBackups (written.backups));
    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

// The page's folder, once gone, stays gone for the page: what is told of it
// is told once, and again only where its words change (a folder made at its
// path since, which a page opened anew reaches).
juce::String LibraryKeeper::toldOfFailure (const DefaultLibrary::Written& written)
{
    const bool folderGone = written.problem == FileProblem::missing;
    const auto notSaved = written.denied ? LibraryMessages::leftUnread (libraryName())
                        : folderGone && held->folderMadeAgainAtItsPath() ? LibraryMessages::folderMadeAgain (libraryName())
                        : LibraryMessages::notSaved (libraryName(), written.problem, written.ownerOnly,
                                                     FileMessages::lockNameBeside (list.libraryFile, written.lockFile));
    auto failure = juce::StringArray { notSaved, whereKept (written.problem) };
    failure.removeEmptyStrings();
    const auto told = failure.joinIntoString (" ");

    if (folderGone && told == toldOfGoneFolder)
        return {};

    toldOfGoneFolder = folderGone ? told : juce::String();
    return told;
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
                                             FileMessages::lockNameBeside (list.libraryFile, {}));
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
