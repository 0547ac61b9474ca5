#include "arrangements/LibClass.h"

#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/UnsavedLibraries.h"
#include "objects/BankStore.h"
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
    auto kept = UnsavedLibraries::takeUp (defaultFile);
    const auto read = kept ? LibraryRead::whole : defaultLibrary.read (list->library);

    if (kept)
    {
        defaultLibrary = std::move (kept->file);
        list->library.takeImage (kept->image);
        list->library.modified = true;
    }
    else if (read == LibraryRead::missing)
    {
        list->library.loadFromBlock (builtInLibraryImage());
        list->library.modified = false;
        defaultLibrary.startFrom (list->library);
    }

    list->rebuildIndex();
    assemble (*list);

    // A list that a page left unsaved is written now, or the user told again.
    tellIfAny (kept ? keepInDefaultFile() : readProblem (defaultFile, read));
}

// A list the file could not take is kept for the next page on the same file.
LibClass::~LibClass()
{
    if (unsaved && ! defaultLibrary.write (list->library).ok)
        UnsavedLibraries::keep ({ defaultLibrary, list->library.image() });
}

bool LibClass::selectedEntryExists() const
{
    return entrySelected() && list->entryExists (list->selectedEntry);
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
            saveThen ([] {});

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
            if (rows && selectedEntryExists())
            {
                const auto data = list->entryData (list->selectedEntry);
                processor.setCurrentProgramStateInformation (data.getData(), (int) data.getSize());
                updateButtons();
            }
            break;

        case rename:
            if (rows && selectedEntryExists())
            {
                const auto name = list->entryName (list->selectedEntry);
                askName ("Rename " + name + ":", name, "CANCEL", "OK", rename);
            }
            break;

        case remove:
            if (rows && selectedEntryExists())
                askConfirm ("Delete " + list->entryName (list->selectedEntry) + " ?", "CANCEL", "OK", {}, remove);
            break;

        case addCurrent:
            askName ("Arrangement name:", untitled, "CANCEL", "OK", addCurrent);
            break;

        default:
            break;
    }
}

// The list the user loaded becomes the default library at once, the
// earlier one kept aside: the page's list is always what the file holds.
void LibClass::openLoadChooser()
{
    juce::Component::SafePointer<LibClass> alive (this);
    const auto loaded = list->loadLibrary();

    if (alive == nullptr)
        return;

    if (loaded)
    {
        const auto read = loaded->outcome;

        if (read == LibraryRead::missing)
        {
            tellNotLoaded (loaded->file);
        }
        else
        {
            juce::StringArray told { readProblem (loaded->file, read) };

            if (wasTaken (read))
            {
                defaultLibrary.keepAsideBeforeNextWrite();
                told.add (keepInDefaultFile());
            }

            told.removeEmptyStrings();
            tellIfAny (told.joinIntoString (" "));
        }
    }

    updateButtons();
}

void LibClass::clearEntries()
{
    list->library.modified = true;
    list->library.entries.clear();
    list->rebuildIndex();
    tellIfAny (keepInDefaultFile());
}

void LibClass::saveThen (const std::function<void()>& next)
{
    juce::Component::SafePointer<LibClass> alive (this);
    juce::Component::SafePointer<StsFile> aliveList (list.get());
    const auto saved = list->saveLibrary();

    if (alive == nullptr || aliveList == nullptr || ! saved)
        return;

    if (! saved->outcome)
    {
        tellNotWritten (saved->file);
        return;
    }

    // Saved onto the default file itself, the list is in it.
    if (defaultLibrary.sawOwnWrite (list->library.image()))
        unsaved = false;

    next();
}

juce::String LibClass::keepInDefaultFile()
{
    const auto written = defaultLibrary.write (list->library);
    unsaved = ! written.ok;

    if (written.merged)
        list->rebuildIndex();

    juce::StringArray told;

    if (! written.ok)
        told.add ("The library could not be saved to " + defaultLibrary.path().getFileName() + ".");

    if (written.keptAside != juce::File())
        told.add ("The earlier library was kept as " + written.keptAside.getFileName() + ".");

    return told.joinIntoString (" ");
}

juce::String LibClass::readProblem (const juce::File& file, LibraryRead read)
{
    const auto name = file.getFileName();

    switch (read)
    {
        case LibraryRead::refused:   return name + " could not be read.";
        case LibraryRead::malformed: return name + " is not a library file.";
        case LibraryRead::cutShort:  return name + " was cut short: its last entry is incomplete.";
        case LibraryRead::trailing:  return name + " holds more than its count of entries: the rest is not shown.";
        case LibraryRead::missing:
        case LibraryRead::whole:     break;
    }

    return {};
}

void LibClass::tellIfAny (const juce::String& message)
{
    if (message.isNotEmpty())
        tell (message);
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
            saveThen ([this] { openLoadChooser(); });
    }
    else if (pendingCommand == clearAll && (yes || no))
    {
        const auto clearAndShow = [this] { clearEntries(); updateButtons(); };

        if (no)
            clearAndShow();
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
void LibClass::deleteSelection()
{
    if (listHasRows() && selectedEntryExists())
    {
        list->library.modified = true;
        list->library.entries.remove (list->selectedEntry);
        list->rebuildIndex();
        tellIfAny (keepInDefaultFile());
    }

    updateButtons();
}

void LibClass::renameSelection (const juce::String& typed)
{
    if (typed.isNotEmpty() && selectedEntryExists())
    {
        LibraryEntry::setName (*list->library.entries[list->selectedEntry], typed);
        list->repaint();
        list->library.modified = true;
        tellIfAny (keepInDefaultFile());
    }

    updateButtons();
}

void LibClass::addCurrentArrangement (const juce::String& typed)
{
    juce::MemoryBlock current;
    processor.getCurrentProgramStateInformation (current);
    list->addEntry (typed.isEmpty() ? untitled : typed, current);
    tellIfAny (keepInDefaultFile());
    updateButtons();
}
