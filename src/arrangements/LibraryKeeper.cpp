#include "arrangements/LibraryKeeper.h"
#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryMessages.h"

#include <utility>

LibraryKeeper::LibraryKeeper (StsFile& shownList, std::function<void()> laterFound)
    : list (shownList), file (shownList.libraryFile), taken (shownList.libraryFile),
      unwritten (shownList.libraryFile), foundLater (std::move (laterFound))
{
}

// A list that a page left unsaved is written at once, and so is one that the
// file held only in part: the damage is told once, with the backup that keeps
// what the file held. What was taken up is told as the write went.
juce::String LibraryKeeper::open()
{
    search = std::make_unique<KeptListSearch> (taken.placesOfLists(), [this] (std::vector<ReachedFile> lists)
    {
        foundLaterLists = std::move (lists);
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

    const auto toldOfTheOpening = keptAsideText (taken.backupsOfClosedPages()) + " "
                                + LibraryMessages::ofRead (libraryName(), read);
    const bool damaged = read == LibraryRead::cutShort || read == LibraryRead::trailing;
    return takeUp (std::move (claimed), toldOfTheOpening.trim(), continued || damaged);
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
                             LibraryMessages::listsNotReadWhole (libraryName(), result.unreadable, backups) };

    if (taken.ownChangesHeldElsewhere (list.library, held))
        told.add (LibraryMessages::ownChangesHeldElsewhere (libraryName()));

    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

// What the file cannot take for a cause that does not pass is kept at once,
// with the lists taken up, whose changes the list holds: those go then. Once
// the file takes changes the user was told are kept, the user is told so.
juce::String LibraryKeeper::save (int waitMilliseconds)
{
    const auto selection = list.selection();
    const auto written = file.write (list.library, waitMilliseconds);

    if (written.busy && ! heldOff)
        retries = 0;

    unsaved = ! written.ok;
    heldOff = written.busy;

    if (written.merged)
        list.entriesChanged (selection);

    juce::StringArray told;

    if (written.ok)
    {
        taken.dropTaken();
        unwritten.written();

        if (std::exchange (toldKept, false))
            told.add (LibraryMessages::takenUp (libraryName(), 1, LibraryMessages::TakenUp::inTheLibrary));
    }
    else if (! written.busy)
    {
        told.add (written.denied ? LibraryMessages::leftUnread (libraryName())
                                 : LibraryMessages::notSaved (libraryName(), written.problem, written.ownerOnly));

        const auto kept = unwritten.keep (KeptList::changesBetween (file.entriesRead(), list.library));

        if (kept.where != UnwrittenChanges::Where::nowhere)
        {
            taken.dropTaken();
            toldKept = true;
        }

        told.add (kept.where == UnwrittenChanges::Where::besideTheLibrary  ? LibraryMessages::changesKeptBeside()
                : kept.where == UnwrittenChanges::Where::inTheUsersFolder ? LibraryMessages::changesKeptIn (kept.folder)
                : LibraryMessages::changesNotSaved (kept.changes, kept.problem == written.problem ? FileProblem::none : kept.problem,
                                                    libraryName()));
    }

    told.add (keptAsideText (written.keptAside));
    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

juce::String LibraryKeeper::tryAgain()
{
    ++retries;
    juce::StringArray told { save() };

    if (unsaved && retries == retriesBeforeTold)
        told.add (LibraryMessages::heldByAnotherWriter (libraryName()));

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

    const auto written = file.write (list.library);
    ClosedLibraryPages::Left left { list.libraryFile, {}, written.keptAside };

    if (written.ok)
    {
        taken.dropTaken();
        unwritten.written();
    }
    else
    {
        if (unwritten.keep (KeptList::changesBetween (file.entriesRead(), list.library)).where != UnwrittenChanges::Where::nowhere)
            taken.dropTaken();

        auto kept = unwritten.leave();
        left.unsaved.push_back ({ file, list.library.image(), std::move (kept.bytes), kept.at, taken.handOverTaken() });
    }

    if (! left.unsaved.empty() || ! left.keptAside.isEmpty())
        ClosedLibraryPages::leave (std::move (left));
}

// A backup beside the file a link names is named with its folder: it is not
// where the user looks for the library. One gone since is not named.
juce::String LibraryKeeper::keptAsideText (const juce::Array<juce::File>& backups) const
{
    juce::StringArray names;

    for (const auto& backup : backups)
        if (existsAsFile (backup))
            names.add (nameBesideLibrary (backup));

    return LibraryMessages::earlierLibraryKept (names);
}

juce::String LibraryKeeper::nameBesideLibrary (const juce::File& backup) const
{
    const auto shownFolder = list.libraryFile.getParentDirectory();
    const auto realFolder = ReachedFile::reach (shownFolder);
    const auto folder = backup.getParentDirectory();
    return folder == shownFolder || (realFolder.isReached() && folder == realFolder.path()) ? backup.getFileName()
                                                                                           : backup.getFullPathName();
}
