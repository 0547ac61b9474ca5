#include "arrangements/LibClass.h"

#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/UnsavedLibraries.h"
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
}

LibClass::LibClass (VelmarAudioProcessor& p, const juce::File& defaultFile)
    : ArrangementPage (p, libraryButtons(), previewWidth),
      list (std::make_unique<StsFile> (defaultFile)),
      defaultLibrary (list->libraryFile)
{
    auto left = ClosedLibraryPages::takeUp (defaultFile);
    const bool takenUp = left.has_value() && left->unsaved.has_value();
    const auto read = takenUp ? LibraryRead::whole : defaultLibrary.read (list->library);
    juce::StringArray told { left ? left->toTell : juce::String() };

    if (takenUp)
    {
        defaultLibrary = std::move (left->unsaved->file);
        list->library.takeImage (left->unsaved->image);
        list->library.modified = true;

        if (left->unsaved->keptIn != juce::File())
            unsavedListsTaken.add (left->unsaved->keptIn);
    }
    else if (read == LibraryRead::missing)
    {
        list->library.loadFromBlock (builtInLibraryImage());
        list->library.modified = false;
        defaultLibrary.startFrom (list->library);
    }

    told.add (readProblem (defaultFile, read));
    const auto takenFromBeside = takeUpUnsavedLists();
    list->rebuildIndex();
    assemble (*list);

    // A list that a page left unsaved is written now, and so is one that the
    // file held only in part: the damage is told once, with the backup that
    // keeps what the file held.
    if (takenUp || ! unsavedListsTaken.isEmpty() || read == LibraryRead::cutShort || read == LibraryRead::trailing)
    {
        told.add (takenFromBeside);
        told.add (keepInDefaultFile());
        updateButtons();
    }

    tellAll (told);
}

// Lists kept by pages of other processes (or of a plug-in since unloaded):
// the entries the file lacks come back into the list. One that adds nothing
// goes as soon as the file is written.
juce::String LibClass::takeUpUnsavedLists()
{
    juce::StringArray names;

    for (const auto& kept : UnsavedLibraries::findBeside (defaultLibrary.path()))
    {
        if (unsavedListsTaken.contains (kept))
            continue;

        unsavedListsTaken.add (kept);

        if (UnsavedLibraries::takeInto (list->library, kept) > 0)
            names.add (nameBesideLibrary (kept));
    }

    if (names.isEmpty())
        return {};

    return "Entries that could not be saved to " + defaultLibrary.path().getFileName() + " were kept in "
           + names.joinIntoString (" and ") + ": they are back in the library.";
}

// A list the file could not take is kept beside it, over a list kept before
// that this one took up, and for the next page on the same file in this
// process, which also names a backup made now. Here the write waits as long
// as a writer may: the page is going, and no later try will come.
LibClass::~LibClass()
{
    stopTimer();

    if (! unsaved)
        return;

    const auto written = defaultLibrary.write (list->library);
    ClosedLibraryPages::Left left { defaultLibrary.path(), {}, keptAsideText (written.keptAside) };

    if (written.ok)
    {
        dropUnsavedListsTaken();
    }
    else
    {
        // An emptied list keeps nothing; the lists it took up were emptied with it.
        const auto image = list->library.image();
        const auto keptIn = image.isEmpty() ? juce::File()
                                            : UnsavedLibraries::keep (defaultLibrary.path(), image, unsavedListsTaken.getFirst());

        if (image.isEmpty() || keptIn != juce::File())
            for (const auto& taken : unsavedListsTaken)
                if (taken != keptIn)
                    taken.deleteFile();

        left.unsaved = ClosedLibraryPages::Unsaved { defaultLibrary, image, keptIn };
    }

    if (left.unsaved.has_value() || left.toTell.isNotEmpty())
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
                askName ("Rename " + selectedLabel() + ":", list->entryName (list->selectedEntry), "CANCEL", "OK", rename);
            break;

        case remove:
            if (rows && selectedEntryShown())
                askConfirm ("Delete " + selectedLabel() + " ?", "CANCEL", "OK", {}, remove);
            break;

        case addCurrent:
            askName ("Arrangement name:", untitled, "CANCEL", "OK", addCurrent);
            break;

        default:
            break;
    }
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
        told.add (readProblem (loaded->file, loaded->outcome));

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
        defaultLibrary.listEmptied();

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
        told.add (written.denied ? deniedText() : notSavedText());

    told.add (keptAsideText (written.keptAside));
    told.removeEmptyStrings();
    return told.joinIntoString (" ");
}

void LibClass::dropUnsavedListsTaken()
{
    for (const auto& taken : unsavedListsTaken)
        taken.deleteFile();

    unsavedListsTaken.clearQuick();
}

juce::String LibClass::nameBesideLibrary (const juce::File& file) const
{
    const auto& path = defaultLibrary.path();
    const auto real = fileBehindLinks (path.getParentDirectory());
    const auto folder = file.getParentDirectory();
    return folder == path.getParentDirectory() || (real.has_value() && folder == *real) ? file.getFileName()
                                                                                         : file.getFullPathName();
}

juce::String LibClass::notSavedText() const
{
    return "The library could not be saved to " + defaultLibrary.path().getFileName() + ".";
}

juce::String LibClass::deniedText() const
{
    return defaultLibrary.path().getFileName() + " cannot be read with your rights: it was left as it is, "
                                                 "and your changes are kept for later.";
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
        told.add (notSavedText());

    // Another instance's changes may have come in: a preview on view stays
    // while its entry is still shown selected.
    updateButtons();

    if (previewShown && selectedEntryShown())
        showPreview();

    tellAll (told);
}

// A backup beside the file a link names is named with its folder: it is not
// where the user looks for the library.
juce::String LibClass::keptAsideText (const juce::Array<juce::File>& backups) const
{
    if (backups.isEmpty())
        return {};

    juce::StringArray names;

    for (const auto& backup : backups)
        names.add (nameBesideLibrary (backup));

    return "The earlier library was kept as " + names.joinIntoString (" and ") + ".";
}

juce::String LibClass::readProblem (const juce::File& file, LibraryRead read)
{
    const auto name = file.getFileName();

    switch (read)
    {
        case LibraryRead::refused:   return name + " could not be read.";
        case LibraryRead::malformed: return name + " is not a library file.";
        case LibraryRead::cutShort:  return name + " was cut short: only its whole entries are shown.";
        case LibraryRead::trailing:  return name + " holds more than its count of entries: the rest is not shown.";
        case LibraryRead::missing:
        case LibraryRead::whole:     break;
    }

    return {};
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
            defaultLibrary.listEmptied();

        list->library.modified = true;
        list->library.entries.remove (list->selectedEntry);
        list->rebuildIndex();
        tellAll ({ keepInDefaultFile() });
    }

    updateButtons();
}

// A name that would read back empty (blanks, or no letter the file keeps)
// counts as none.
void LibClass::renameSelection (const juce::String& typed)
{
    if (LibraryEntry::storedName (typed).isNotEmpty() && selectedEntryShown())
    {
        LibraryEntry::setName (*list->library.entries[list->selectedEntry], typed);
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
    list->addEntry (LibraryEntry::storedName (typed).isEmpty() ? untitled : typed, current);
    tellAll ({ keepInDefaultFile() });
    updateButtons();
}
