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
    if (kept)
        keepInDefaultFile();
    else
        tellRead (defaultFile, read);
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

// A LOAD replaces the list but not the default file: that keeps its entries
// until the user changes the list, and is then kept aside before it is written.
void LibClass::openLoadChooser()
{
    juce::Component::SafePointer<LibClass> alive (this);
    const auto loaded = list->loadLibrary();

    if (alive == nullptr)
        return;

    if (loaded)
    {
        const auto read = loaded->outcome;

        if (read == LibraryRead::whole || read == LibraryRead::cutShort)
        {
            defaultLibrary.keepAsideBeforeNextWrite();
            unsaved = false;
        }

        tellRead (loaded->file, read);
    }

    updateButtons();
}

void LibClass::clearEntries()
{
    list->library.modified = true;
    list->library.entries.clear();
    list->rebuildIndex();
    keepInDefaultFile();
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

    next();
}

void LibClass::keepInDefaultFile()
{
    unsaved = true;
    const auto written = defaultLibrary.write (list->library);

    if (written.merged)
        list->rebuildIndex();

    if (! written.ok)
        tell ("The library could not be saved to " + defaultLibrary.path().getFileName() + ".");
    else if (written.keptAside != juce::File())
        tell ("The earlier library was kept as " + written.keptAside.getFileName() + ".");

    unsaved = ! written.ok;
}

void LibClass::tellRead (const juce::File& file, LibraryRead read)
{
    const auto name = file.getFileName();

    switch (read)
    {
        case LibraryRead::refused:   tell (name + " could not be read."); break;
        case LibraryRead::malformed: tell (name + " is not a library file."); break;
        case LibraryRead::cutShort:  tell (name + " was cut short: its last entry is incomplete."); break;
        case LibraryRead::missing:
        case LibraryRead::whole:     break;
    }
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
        keepInDefaultFile();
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
        keepInDefaultFile();
    }

    updateButtons();
}

void LibClass::addCurrentArrangement (const juce::String& typed)
{
    juce::MemoryBlock current;
    processor.getCurrentProgramStateInformation (current);
    list->addEntry (typed.isEmpty() ? untitled : typed, current);
    keepInDefaultFile();
    updateButtons();
}
