#include "arrangements/LibClass.h"

#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryMessages.h"
#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/UnsavedLibraries.h"
#include "core/SameBytes.h"
#include "objects/BankStore.h"
#include "core/FileContent.h"
#include "core/StateChunks.h"
#include "core/VelmarAudioProcessor.h"

namespace
{
    using Shown = ArrangementPage::Shown;

    // CLEAR ALL closes the group of the whole list's commands, under SAVE and
    // clear of ADD CURRENT below it, so that it shows whole and takes its own presses.
    std::vector<ArrangementPage::ButtonPlace> libraryButtons()
    {
        return {
            { "LOAD",        LibClass::load,       10,   Shown::always },
            { "SAVE",        LibClass::save,       90,   Shown::withRows },
            { "CLEAR ALL",   LibClass::clearAll,   130,  Shown::withRows },
            { "APPLY",       LibClass::apply,      -100, Shown::withSelection },
            { "RENAME",      LibClass::rename,     -200, Shown::withSelection },
            { "DELETE",      LibClass::remove,     -280, Shown::withSelection },
            { "ADD CURRENT", LibClass::addCurrent, -360, Shown::always },
        };
    }

    const juce::String untitled ("Untitled"), saveChanges ("Save changes?");

    using Claims = std::vector<std::unique_ptr<UnsavedListClaim>>;

    // A page that closed here kept its changes beside the file, and another
    // page claimed them since: its changes, when that page holds them still.
    std::optional<UnsavedLibraries::Changes> heldByAnotherPage (const ClosedLibraryPages::Unsaved& unsaved,
                                                                const std::vector<ReachedFile>& held)
    {
        auto ours = UnsavedLibraries::changesIn (unsaved.keptBytes);

        if (unsaved.keptBytes.isEmpty() || ! ours.has_value() || ! UnsavedLibraries::anyCarries (held, *ours))
            return {};

        return ours;
    }

    // A list this process kept beside the file and still finds there is a
    // closed page's own: the page's state stands for it, and it goes with the
    // claims that state holds. Whether the state stands: it kept none there,
    // or that one is still there (no other page took it up).
    bool stillOwnsItsKeptList (ClosedLibraryPages::Unsaved& unsaved, Claims& found)
    {
        if (unsaved.keptBytes.isEmpty())
            return true;

        const auto own = std::find_if (found.begin(), found.end(), [&unsaved] (const auto& claim)
        {
            return claim->readWhole() && sameBytes (claim->bytes(), unsaved.keptBytes);
        });

        if (own == found.end())
            return false;

        unsaved.claimed.push_back (std::move (*own));
        found.erase (own);
        return true;
    }
}

LibClass::LibClass (VelmarAudioProcessor& p, const juce::File& defaultFile)
    : ArrangementPage (p, libraryButtons(), previewWidth),
      list (std::make_unique<StsFile> (defaultFile)),
      defaultLibrary (list->libraryFile)
{
    auto left = ClosedLibraryPages::takeUp (defaultFile);
    auto found = UnsavedListClaim::claimAllBeside (ReachedFile::reach (defaultFile));
    std::vector<ClosedLibraryPages::Unsaved> ownLists;
    std::vector<UnsavedLibraries::Changes> ownHeldElsewhere;

    if (left.has_value())
    {
        for (auto& unsaved : left->unsaved)
        {
            if (stillOwnsItsKeptList (unsaved, found.claimed))
                ownLists.push_back (std::move (unsaved));
            else if (auto held = heldByAnotherPage (unsaved, found.held))
                ownHeldElsewhere.push_back (std::move (*held));
        }
    }

    const bool takenUp = ! ownLists.empty();
    const auto read = takenUp ? LibraryRead::whole : defaultLibrary.read (list->library);
    juce::StringArray told { left ? keptAsideText (left->keptAside) : juce::String() };

    if (takenUp)
    {
        // The first page's list, with what it knew of the file and what
        // other writers wrote to it since; the changes of the pages that
        // closed after it made in it, in turn, as their writes would have
        // made them. Made on the file's entries as they are now, a change
        // another page counted from a later read of the file (the deletion of
        // an entry the first page never saw) stands in the merge of the
        // page's write.
        defaultLibrary = std::move (ownLists.front().file);
        list->library.takeImage (ownLists.front().image);
        list->library.modified = true;
        defaultLibrary.catchUp (list->library);

        for (auto& unsaved : ownLists)
        {
            if (&unsaved != &ownLists.front())
            {
                LibraryFile earlier;
                earlier.takeImage (unsaved.image);
                UnsavedLibraries::makeIn (list->library, UnsavedLibraries::changesBetween (unsaved.file.entriesRead(), earlier));
            }

            for (auto& claim : unsaved.claimed)
                unsavedListsTaken.push_back (std::move (claim));
        }
    }
    else if (read == LibraryRead::missing)
    {
        list->library.loadFromBlock (builtInLibraryImage());
        list->library.modified = false;
        defaultLibrary.startFrom (list->library);
    }

    told.add (LibraryMessages::ofRead (defaultFile.getFileName(), read));
    const auto othersTaken = takeUpUnsavedLists (std::move (found.claimed));
    list->rebuildIndex();
    assemble (*list);

    // A list that a page left unsaved is written now, and so is one that the
    // file held only in part: the damage is told once, with the backup that
    // keeps what the file held. What was taken up is told as the write went.
    juce::String written;

    if (takenUp || ! unsavedListsTaken.empty() || read == LibraryRead::cutShort || read == LibraryRead::trailing)
    {
        written = keepInDefaultFile();
        updateButtons();
    }

    told.add (takenUpText (othersTaken.changedTheList));
    told.add (written);
    told.add (othersTaken.unreadableText);

    if (stillMissing (ownHeldElsewhere))
        told.add (LibraryMessages::ownChangesHeldElsewhere (defaultFile.getFileName()));

    tellAll (told);
}

bool LibClass::stillMissing (const std::vector<UnsavedLibraries::Changes>& changes) const
{
    return std::any_of (changes.begin(), changes.end(), [this] (const UnsavedLibraries::Changes& c)
    {
        LibraryFile shown;
        shown.takeImage (list->library.image());
        return UnsavedLibraries::makeIn (shown, c);
    });
}

// Lists kept by pages of other processes (or of a plug-in since unloaded):
// their changes are made in the list, as the write their pages could not
// make would have made them. Each goes once the file holds the list. One that
// cannot be read whole is kept aside, as a damaged library is.
LibClass::OthersTaken LibClass::takeUpUnsavedLists (std::vector<std::unique_ptr<UnsavedListClaim>> claims)
{
    OthersTaken taken;
    juce::StringArray backups;
    int unreadable = 0;

    for (auto& claim : claims)
    {
        const auto changes = claim->readWhole() ? UnsavedLibraries::changesIn (claim->bytes()) : std::nullopt;

        if (! changes.has_value())
        {
            ++unreadable;
            const auto backup = claim->keepAside (ReachedFile::reach (defaultLibrary.path()));

            if (backup != juce::File())
                backups.add (nameBesideLibrary (backup));

            continue;
        }

        if (UnsavedLibraries::makeIn (list->library, *changes))
            ++taken.changedTheList;

        unsavedListsTaken.push_back (std::move (claim));
    }

    taken.unreadableText = LibraryMessages::listsNotReadWhole (defaultLibrary.path().getFileName(), unreadable, backups);
    return taken;
}

// Said once the list was written, or the write was tried: what the library
// holds now.
juce::String LibClass::takenUpText (int lists) const
{
    using Where = LibraryMessages::TakenUp;
    const auto where = ! unsaved ? Where::inTheLibrary : isTimerRunning() ? Where::waitingForAnotherWriter
                                                                          : Where::notInTheLibraryYet;
    return LibraryMessages::takenUp (defaultLibrary.path().getFileName(), lists, where);
}

// What the file could not take is kept beside it as this page's changes,
// which hold those of the lists it took up, and for the next page on the same
// file in this process, which also names a backup made now. Here the write
// waits as long as a writer may: the page is going, and no later try will come.
LibClass::~LibClass()
{
    stopTimer();

    if (! unsaved)
        return;

    const auto written = defaultLibrary.write (list->library);
    ClosedLibraryPages::Left left { defaultLibrary.path(), {}, written.keptAside };

    if (written.ok)
    {
        dropUnsavedListsTaken();
    }
    else
    {
        const auto changes = UnsavedLibraries::changesBetween (defaultLibrary.entriesRead(), list->library);
        auto keptBytes = changes.isEmpty() ? juce::MemoryBlock() : UnsavedLibraries::imageOf (changes);

        if (! keptBytes.isEmpty() && UnsavedLibraries::keep (ReachedFile::reach (defaultLibrary.path()), keptBytes) != juce::File())
            dropUnsavedListsTaken();
        else
            keptBytes.reset();

        left.unsaved.push_back ({ defaultLibrary, list->library.image(), std::move (keptBytes), std::move (unsavedListsTaken) });
    }

    if (! left.unsaved.empty() || ! left.keptAside.isEmpty())
        ClosedLibraryPages::leave (std::move (left));
}

bool LibClass::selectedEntryShown() const
{
    return list->selectedEntryShown();
}

// Data without the arrangement marker plays program 0 on every channel; data
// that ends early reads as zeros past its end.
juce::MemoryBlock LibClass::selectedRecord() const
{
    const auto data = list->entryData (list->selectedEntry);

    if (! beginsWithMarker (data.getData(), data.getSize(), ArrangementChunk::marker))
        return juce::MemoryBlock (ArrangementRecord::size, true);

    return copyBytes (data, ArrangementChunk::recordOffset, ArrangementRecord::size);
}

juce::String LibClass::selectedTitle() const
{
    return list->entryName (list->selectedEntry);
}

//==============================================================================
void LibClass::runCommand (int id)
{
    const bool rows = listHasRows();

    switch (id)
    {
        case load:
            if (rows && list->library.modified)
                askConfirm (saveChanges, "CANCEL", "YES", "NO", load);
            else
                openLoadChooser();
            break;

        case save:
        {
            juce::Component::SafePointer<LibClass> alive (this);
            saveThen ([this] (const juce::String& told) { tellAll ({ told }); });

            if (alive != nullptr)
                updateButtons();
            break;
        }

        case clearAll:
            if (rows)
            {
                askConfirm (saveChanges, "CANCEL", "YES", "NO", clearAll);
            }
            else
            {
                clearEntries();
                updateButtons();
            }
            break;

        case apply:
            if (rows && selectedEntryShown())
            {
                const auto data = list->entryData (list->selectedEntry);
                processor.setCurrentProgramStateInformation (data.getData(), (int) data.getSize());
                updateButtons();
            }
            break;

        case rename:
            if (rows && selectedEntryShown())
                askEntryName ("Rename " + selectedLabel() + ":", list->entryName (list->selectedEntry), rename);
            break;

        case remove:
            if (rows && selectedEntryShown())
                askConfirm ("Delete " + selectedLabel() + " ?", "CANCEL", "OK", {}, remove);
            break;

        case addCurrent:
            askEntryName ("Arrangement name:", untitled, addCurrent);
            break;

        default:
            break;
    }
}

// The field takes only what the file keeps of a name, so the name the user
// confirms is the name the list shows and the file holds.
void LibClass::askEntryName (const juce::String& prompt, const juce::String& text, int pendingCommand)
{
    askName (prompt, text, { LibraryEntry::maxNameLength, LibraryEntry::storableCharacters() }, "CANCEL", "OK",
             pendingCommand);
}

// An entry whose header holds no name (from a file made elsewhere) is named
// by its row in the questions about it.
juce::String LibClass::selectedLabel() const
{
    const auto name = list->entryName (list->selectedEntry);
    return name.isNotEmpty() ? name : "entry " + juce::String (list->selectedEntry + 1);
}

// The list the user loaded becomes the default library at once, the
// earlier one kept aside: the page's list is always what the file holds.
void LibClass::openLoadChooser (const juce::String& toldBefore)
{
    juce::Component::SafePointer<LibClass> alive (this);
    const auto loaded = list->loadLibrary();

    if (alive == nullptr)
        return;

    juce::StringArray told { toldBefore };

    if (loaded && loaded->outcome == LibraryRead::missing)
    {
        told.add (notLoaded (loaded->file));
    }
    else if (loaded)
    {
        told.add (LibraryMessages::ofRead (loaded->file.getFileName(), loaded->outcome));

        if (wasTaken (loaded->outcome))
        {
            defaultLibrary.listReplaced();
            told.add (keepInDefaultFile());
        }
    }

    tellAll (told);
    updateButtons();
}

// Emptied by the user, the list owes the file's entries a backup.
void LibClass::clearEntries (const juce::String& toldBefore)
{
    if (list->entryCount() > 0)
        defaultLibrary.listEmptied (list->library);

    list->library.modified = true;
    list->library.entries.clear();
    list->rebuildIndex();
    tellAll ({ toldBefore, keepInDefaultFile() });
}

// Saved onto the default file, the list is written as the page's own writes
// are: merged with what another instance wrote there, and what the page owes
// kept aside first.
void LibClass::saveThen (const std::function<void (const juce::String&)>& next)
{
    juce::Component::SafePointer<LibClass> alive (this);
    juce::Component::SafePointer<StsFile> aliveList (list.get());
    juce::String told;

    const auto saved = list->saveLibrary ([this, &told] (const juce::File& chosen)
    {
        if (! defaultLibrary.isThisFile (chosen))
            return list->writeLibraryFile (chosen);

        told = keepInDefaultFile (WriterLock::standardWaitMilliseconds);
        updateButtons();
        return ! unsaved;
    });

    if (alive == nullptr || aliveList == nullptr || ! saved)
        return;

    if (! saved->outcome)
    {
        if (told.isNotEmpty())
            tell (told);
        else
            tellNotWritten (saved->file);

        return;
    }

    list->library.modified = false;
    next (told);
}

juce::String LibClass::keepInDefaultFile (int waitMilliseconds)
{
    const auto selection = list->selection();
    const auto written = defaultLibrary.write (list->library, waitMilliseconds);
    unsaved = ! written.ok;

    if (written.merged)
        list->entriesChanged (selection);

    if (written.ok)
        dropUnsavedListsTaken();

    // Only a write another writer held off is tried again on the timer.
    if (! written.busy)
    {
        stopTimer();
    }
    else if (! isTimerRunning())
    {
        retries = 0;
        startTimer (retryMilliseconds);
    }

    juce::StringArray told;

    if (! written.ok && ! written.busy)
        told.add (written.denied ? LibraryMessages::leftUnread (defaultLibrary.path().getFileName())
                                 : LibraryMessages::notSaved (defaultLibrary.path().getFileName(), written.problem, written.ownerOnly));

    told.add (keptAsideText (written.keptAside));
    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

void LibClass::dropUnsavedListsTaken()
{
    for (auto& taken : unsavedListsTaken)
        taken->remove();

    unsavedListsTaken.clear();
}

juce::String LibClass::nameBesideLibrary (const juce::File& file) const
{
    const auto shownFolder = defaultLibrary.path().getParentDirectory();
    const auto realFolder = ReachedFile::reach (shownFolder);
    const auto folder = file.getParentDirectory();
    return folder == shownFolder || (realFolder.isReached() && folder == realFolder.path()) ? file.getFileName()
                                                                                           : file.getFullPathName();
}

// A question or message on view waits for its answer first: the write may
// change the list under it, and what it tells would take its place.
void LibClass::timerCallback()
{
    if (! unsaved)
    {
        stopTimer();
        return;
    }

    if (dialog != nullptr && dialog->isVisible())
        return;

    ++retries;
    const bool previewShown = preview->isVisible();
    juce::StringArray told { keepInDefaultFile() };

    if (unsaved && retries == retriesBeforeTold)
        told.add (LibraryMessages::heldByAnotherWriter (defaultLibrary.path().getFileName()));

    // Another instance's changes may have come in: a preview on view stays
    // while its entry is still shown selected.
    updateButtons();

    if (previewShown && selectedEntryShown())
        showPreview();

    tellAll (told);
}

// A backup beside the file a link names is named with its folder: it is not
// where the user looks for the library. One gone since is not named.
juce::String LibClass::keptAsideText (const juce::Array<juce::File>& backups) const
{
    juce::StringArray names;

    for (const auto& backup : backups)
        if (existsAsFile (backup))
            names.add (nameBesideLibrary (backup));

    return LibraryMessages::earlierLibraryKept (names);
}

void LibClass::tellAll (juce::StringArray messages)
{
    messages.removeEmptyStrings();

    if (! messages.isEmpty())
        tell (messages.joinIntoString (" "));
}

//==============================================================================
void LibClass::askConfirm (const juce::String& prompt, const juce::String& cancelCaption,
                           const juce::String& okCaption, const juce::String& noCaption, int pendingCommand)
{
    ask (false, prompt, {}, cancelCaption, okCaption, noCaption, pendingCommand);
}

void LibClass::answer (int pendingCommand, int buttonId)
{
    const bool yes = buttonId == TextInputCont::ok, no = buttonId == TextInputCont::no;

    if (pendingCommand == load && (yes || no))
    {
        // YES goes on to the load only once the list was saved.
        if (no)
            openLoadChooser();
        else
            saveThen ([this] (const juce::String& told) { openLoadChooser (told); });
    }
    else if (pendingCommand == clearAll && (yes || no))
    {
        const auto clearAndShow = [this] (const juce::String& told) { clearEntries (told); updateButtons(); };

        if (no)
            clearAndShow ({});
        else
            saveThen (clearAndShow);
    }
    else if (pendingCommand == remove && yes)
    {
        deleteSelection();
    }
    else if (pendingCommand == rename && yes)
    {
        renameSelection (dialog->textField.getText());
    }
    else if (pendingCommand == addCurrent && yes)
    {
        addCurrentArrangement (dialog->textField.getText());
    }
}

// The entry number stays: it then names the entry that followed, or none.
// Deleting the last entry empties the list as CLEAR ALL does.
void LibClass::deleteSelection()
{
    if (listHasRows() && selectedEntryShown())
    {
        if (list->entryCount() == 1)
            defaultLibrary.listEmptied (list->library);

        list->library.modified = true;
        list->library.entries.remove (list->selectedEntry);
        list->rebuildIndex();
        tellAll ({ keepInDefaultFile() });
    }

    updateButtons();
}

// The name is kept as the list will show it. One that would read back empty
// (blanks, or no letter the file keeps) counts as none.
void LibClass::renameSelection (const juce::String& typed)
{
    const auto name = LibraryEntry::storedName (typed);

    if (name.isNotEmpty() && selectedEntryShown())
    {
        LibraryEntry::setName (*list->library.entries[list->selectedEntry], name);
        list->repaint();
        list->library.modified = true;
        tellAll ({ keepInDefaultFile() });
    }

    updateButtons();
}

void LibClass::addCurrentArrangement (const juce::String& typed)
{
    juce::MemoryBlock current;
    processor.getCurrentProgramStateInformation (current);
    const auto name = LibraryEntry::storedName (typed);
    list->addEntry (name.isEmpty() ? untitled : name, current);
    tellAll ({ keepInDefaultFile() });
    updateButtons();
}
