#include "arrangements/LibClass.h"

#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryMessages.h"
#include "core/StateChunks.h"
#include "core/VelmarAudioProcessor.h"
#include "objects/BankStore.h"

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
      keeper (*list)
{
    const auto told = keeper.open();
    assemble (*list);
    followTheKeeper();
    tellAll ({ told });
}

LibClass::~LibClass()
{
    stopTimer();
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
                processor.applyArrangementChunkFromEditor (data.getData(), (int) data.getSize());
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
// earlier one backed up: the page's list is always what the file holds.
void LibClass::openLoadChooser (const juce::String& toldBefore)
{
    juce::Component::SafePointer<LibClass> alive (this);
    const auto loaded = list->loadLibrary();

    if (alive == nullptr)
        return;

    juce::StringArray told { toldBefore };

    if (loaded && loaded->outcome == LibraryRead::missing)
    {
        told.add (FileMessages::notRead (loaded->file.getFileName(), FileProblem::missing));
    }
    else if (loaded)
    {
        told.add (LibraryMessages::ofRead (loaded->file.getFileName(), loaded->outcome, list->library.notReadBecause));

        if (wasTaken (loaded->outcome))
        {
            keeper.listReplaced();
            told.add (writeList());
        }
    }

    tellAll (told);
    updateButtons();
}

// Emptied by the user, the list owes the file's entries a backup. A page
// that shows none of the library's entries empties only what it shows.
void LibClass::clearEntries (const juce::String& toldBefore)
{
    if (list->entryCount() > 0)
        keeper.listEmptied();

    const auto onlyWhatIsShown = keeper.showsNoEntriesOfTheLibrary()
                                     ? LibraryMessages::emptiedOnlyWhatIsShown (list->libraryFile.getFileName()) : juce::String();
    list->library.modified = true;
    list->library.entries.clear();
    list->rebuildIndex();
    tellAll ({ toldBefore, onlyWhatIsShown, writeList() });
}

// Saved onto the default file, the list is written as the page's own writes
// are: merged with what another instance wrote there, and what the page owes
// backed up first.
void LibClass::saveThen (const std::function<void (const juce::String&)>& next)
{
    juce::Component::SafePointer<LibClass> alive (this);
    juce::Component::SafePointer<StsFile> aliveList (list.get());
    juce::String told;

    const auto saved = list->saveLibrary ([this, &told] (const juce::File& chosen)
    {
        if (! keeper.isTheLibrary (chosen))
        {
            const auto written = list->writeLibraryFile (chosen);

            if (written)
                keeper.listSavedElsewhere();

            return written;
        }

        told = writeList (WriterLock::standardWaitMilliseconds);
        updateButtons();

        // A write that fails as the last one did, or is held off, tells
        // nothing of itself: the SAVE tells why all the same.
        if (told.isEmpty() && keeper.isUnsaved())
            told = keeper.whyUnsaved();

        return FileWritten { keeper.isUnsaved() ? FileProblem::failed : FileProblem::none };
    });

    if (alive == nullptr || aliveList == nullptr || ! saved)
        return;

    if (! saved->outcome)
    {
        if (told.isNotEmpty())
            tell (told);
        else
            tellNotWritten (saved->file, saved->outcome);

        return;
    }

    list->library.modified = false;
    next (told);
}

juce::String LibClass::writeList (int waitMilliseconds)
{
    const auto told = keeper.save (waitMilliseconds);
    followTheKeeper();
    return told;
}

// Only a write another writer held off is tried again on the timer.
void LibClass::followTheKeeper()
{
    if (! keeper.waitsForAnotherWriter())
        stopTimer();
    else if (! isTimerRunning())
        startTimer (LibraryKeeper::retryMilliseconds);
}

void LibClass::saveBeforeTheEnd()
{
    if (! keeper.isUnsaved())
        return;

    const bool previewShown = preview->isVisible();
    tellAll ({ writeList (WriterLock::standardWaitMilliseconds) });
    updateButtons();

    if (previewShown && selectedEntryShown())
        showPreview();
}

// A question or message on view waits for its answer first: the write may
// change the list under it, and what it tells would take its place.
void LibClass::timerCallback()
{
    if (dialog != nullptr && dialog->isVisible())
        return;

    if (! keeper.waitsForAnotherWriter())
    {
        followTheKeeper();
        return;
    }

    const bool previewShown = preview->isVisible();
    const auto told = keeper.tryAgain();
    followTheKeeper();

    // Another instance's changes may have come in: a preview on view stays
    // while its entry is still shown selected.
    updateButtons();

    if (previewShown && selectedEntryShown())
        showPreview();

    tellAll ({ told });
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
            keeper.listEmptied();

        list->library.modified = true;
        list->library.entries.remove (list->selectedEntry);
        list->rebuildIndex();
        tellAll ({ writeList() });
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
        tellAll ({ writeList() });
    }

    updateButtons();
}

void LibClass::addCurrentArrangement (const juce::String& typed)
{
    juce::MemoryBlock current;
    processor.getCurrentProgramStateInformation (current);
    const auto name = LibraryEntry::storedName (typed);
    list->addEntry (name.isEmpty() ? untitled : name, current);
    tellAll ({ writeList() });
    updateButtons();
}
