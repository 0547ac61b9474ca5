/*
 * Runs the bank page's commands. A button's id reaches runCommand, which either opens a file
 * chooser or opens a name box, and the box's reply comes back through answer with the pending
 * command. Bank files go through the list (Plugin_File), and preset files go through FxpFile
 * straight into the processor's bank records. Each change to those records that succeeds ends with
 * processor.bankRewrittenInEditor, and the selected record and title feed the inherited preview.
 */
#include "arrangements/Plugin_Bank.h"

#include "arrangements/FileMessages.h"
#include "arrangements/FxpFile.h"
#include "arrangements/LibraryFile.h"
#include "core/CharacterCode.h"
#include "core/VelmarAudioProcessor.h"

namespace
{
    using Shown = ArrangementPage::Shown;

    // Each button gives its label, the command id runCommand receives, a place value handed to
    // ArrangementPage, and when it shows. Only LOAD BANK shows with an empty list, and the five
    // that act on one arrangement need a selection.
    std::vector<ArrangementPage::ButtonPlace> bankButtons()
    {
        return {
            { "LOAD BANK",   Plugin_Bank::loadBank,   10,   Shown::always },
            { "SAVE BANK",   Plugin_Bank::saveBank,   50,   Shown::withRows },
            { "APPLY",       Plugin_Bank::apply,      -80,  Shown::withSelection },
            { "RENAME",      Plugin_Bank::rename,     -140, Shown::withSelection },
            { "SET CURRENT", Plugin_Bank::setCurrent, -180, Shown::withSelection },
            { "LOAD PRESET", Plugin_Bank::loadPreset, 90,   Shown::withSelection },
            { "SAVE PRESET", Plugin_Bank::savePreset, 130,  Shown::withSelection },
        };
    }

    // The name proposed for a new bank file, and the name an arrangement gets when the typed or
    // kept one is empty.
    const juce::String untitled ("Untitled");
}

Plugin_Bank::Plugin_Bank (VelmarAudioProcessor& p)
    : ArrangementPage (p, bankButtons(), previewWidth),
      list (std::make_unique<Plugin_File> (p))
{
    // The list member is made only after the base page, so it is handed to the page here rather
    // than through the base constructor.
    assemble (*list);
}

Plugin_Bank::~Plugin_Bank() = default;

PlugBank& Plugin_Bank::bank() const
{
    return processor.controller.plugBank;
}

juce::MemoryBlock Plugin_Bank::selectedRecord() const
{
    const int n = list->selectedEntry;

    if (! bank().holdsRecord (n))
        return {};

    // Record n is the ArrangementRecord::size bytes that start at n * size in the bank's one
    // block; for example, n = 2 copies the bytes from 2 * size up to 3 * size. A slot the bank
    // does not hold gives an empty block.
    return { static_cast<const char*> (bank().records.getData()) + n * ArrangementRecord::size,
             (size_t) ArrangementRecord::size };
}

juce::String Plugin_Bank::selectedTitle() const
{
    return bank().getName (list->selectedEntry);
}

//==============================================================================
void Plugin_Bank::runCommand (int id)
{
    if (id == loadBank)
    {
        loadBankFrom();
        return;
    }

    if (id == saveBank)
    {
        saveBankAs();
        return;
    }

    // Loading and saving a bank need no row; every other command acts on the selected arrangement
    // and is dropped without one.
    if (! listHasRows() || ! entrySelected())
        return;

    switch (id)
    {
        case apply:      processor.applyArrangementFromEditor (list->selectedEntry); break;
        case rename:     askRename(); break;
        case setCurrent: askSetCurrent(); break;
        case loadPreset: loadPresetIntoSelection(); break;
        case savePreset: saveSelectionAsPreset(); break;
        default: break;
    }
}

void Plugin_Bank::loadBankFrom()
{
    const auto choice = chooseFile (FileMan::loadMode, 10, {});

    // The page may have gone while the chooser was open; then nothing of it is touched, not even
    // its buttons.
    if (choice.pageGone)
        return;

    if (choice.picked())
    {
        // A successful load tells the processor the bank was rewritten; a failed one names the
        // file and says why.
        if (const auto loaded = list->loadBankFile (choice.file.getFullPathName()); loaded)
            processor.bankRewrittenInEditor();
        else
            tellNotLoaded (choice.file, loaded, "bank");
    }

    updateButtons();
}

void Plugin_Bank::saveBankAs()
{
    const auto choice = chooseFile (FileMan::saveMode, 110, untitled);

    if (choice.pageGone)
        return;

    // The default library file is refused as a bank target, with a message, before anything is
    // written.
    if (choice.picked() && isTheDefaultLibrary (choice.file))
        tell (FileMessages::notSavedOverTheLibrary (choice.file.getFileName(), "bank"));
    else if (choice.picked())
    {
        if (const auto saved = list->saveBankFile (choice.file.getFullPathName()); ! saved)
            tellNotWritten (choice.file, saved);
    }

    updateButtons();
}

// The box takes what a record keeps of a name, and proposes the selected
// name as the record would keep it again, without its padding: so typing
// after it goes on the name, and what the box shows is what is stored.
ArrangementPage::NameRule Plugin_Bank::nameRule()
{
    return { ArrangementRecord::nameLength, charactersFromTo (firstNameCode, lastNameCode) };
}

juce::String Plugin_Bank::selectedNameAsKept() const
{
    return nameAsKept (bank().getName (list->selectedEntry), ArrangementRecord::nameLength, lastNameCode).trim();
}

void Plugin_Bank::askRename()
{
    const auto name = selectedNameAsKept();
    // The box opens on the name as a record keeps it, and its reply comes back through answer with
    // rename pending.
    askName ("Rename " + name + ":", name, nameRule(), "CANCEL", "OK", rename);
}

void Plugin_Bank::askSetCurrent()
{
    auto proposed = selectedNameAsKept();

    // An empty slot name, or one that starts with ---, is not proposed; Untitled is offered
    // instead.
    if (proposed.isEmpty() || proposed.startsWith ("---"))
        proposed = untitled;

    askName ("Arrangement name: ", proposed, nameRule(), "CANCEL", "OK", setCurrent);
}

void Plugin_Bank::loadPresetIntoSelection()
{
    const auto choice = chooseFile (FileMan::loadMode, 11, {});

    if (choice.pageGone)
        return;

    // The preset is read straight into slot selectedEntry of the bank's records; when nothing was
    // picked, a default FileLoaded is used and no message follows, since telling needs a picked
    // file.
    const auto loaded = choice.picked() ? FxpFile::readFileIntoRecord (choice.file, bank().records, list->selectedEntry)
                                        : FileLoaded();

    if (loaded)
    {
        list->repaint();
        processor.bankRewrittenInEditor();
    }

    // The preview is refreshed whether or not the load worked.
    showPreview();

    if (choice.picked() && ! loaded)
        tellNotLoaded (choice.file, loaded, "preset");
}

void Plugin_Bank::saveSelectionAsPreset()
{
    const int n = list->selectedEntry;
    // The chooser proposes the slot's name, trimmed of its padding, as the file name.
    const auto choice = chooseFile (FileMan::saveMode, 111, bank().getName (n).trim());

    if (choice.picked() && isTheDefaultLibrary (choice.file))
        tell (FileMessages::notSavedOverTheLibrary (choice.file.getFileName(), "preset"));
    else if (choice.picked())
    {
        if (const auto written = FxpFile::writeRecordFile (choice.file, bank().records, n); ! written)
            tellNotWritten (choice.file, written);
    }
}

void Plugin_Bank::tellNotLoaded (const juce::File& file, const FileLoaded& loaded, const juce::String& kind)
{
    // A load that failed with no file problem read the file but found nothing of the kind in it,
    // so the message says that rather than naming a read error.
    tell (loaded.problem == FileProblem::none ? FileMessages::notOfItsKind (file.getFileName(), kind)
                                              : FileMessages::notRead (file.getFileName(), loaded.problem));
}

//==============================================================================
void Plugin_Bank::answer (int pendingCommand, int buttonId)
{
    // Only OK counts, and only while the list still has a selected row, checked again because the
    // reply arrives after the box was shown.
    if (buttonId != TextInputCont::ok || ! listHasRows() || ! entrySelected())
        return;

    const auto typed = dialog->textField.getText();

    if (pendingCommand == rename)
    {
        // An empty name leaves the old one in place, whereas setCurrent stores even with an empty
        // name, as Untitled.
        if (typed.isNotEmpty())
            bank().setName (list->selectedEntry, typed);
    }
    else if (pendingCommand == setCurrent)
    {
        storeLiveArrangement (typed);
    }
    else
    {
        // Any other pending command leaves the list, buttons and preview as they are.
        return;
    }

    list->repaint();
    updateButtons();
    showPreview();
}

// The live channel programs and global values under the name, in the
// selected slot; the current host program and the instrument stay as they are.
void Plugin_Bank::storeLiveArrangement (const juce::String& typedName)
{
    const int n = list->selectedEntry;

    // A slot the bank does not hold is ignored, so the copy below stays inside the records.
    if (! bank().holdsRecord (n))
        return;

    juce::MemoryBlock record;
    // The record is built in its own block from the live parameter values, then copied over slot
    // n's bytes, starting at n * ArrangementRecord::size.
    bank().buildRecord (record, processor.controller.paramValue, typedName.isEmpty() ? untitled : typedName, n);
    bank().records.copyFrom (record.getData(), n * ArrangementRecord::size, ArrangementRecord::size);
    processor.bankRewrittenInEditor();
}
