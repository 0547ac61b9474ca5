#pragma once

#include "arrangements/ArrangementPageHelpers.h"
#include "arrangements/KeptList.h"
#include "arrangements/LibClass.h"
#include "arrangements/LibraryFile.h"
#include "core/FileContent.h"
#include "support/AnsweringFileChooser.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"
#include "support/ProcessorRig.h"

// The library page as the library manager window shows it, 900 x 528, on a
// plug-in instance with the simulated instrument and a fresh HOME; file
// dialogs answered by the test.
struct LibraryPageRig : ProcessorRig
{
    LibraryPageRig() { build(); }

    // A new page, reading the default file as the LIBRARY tab does (or
    // another library file, as its default).
    void build (const juce::File& library = getLibraryFile())
    {
        page = std::make_unique<LibClass> (*processor, library);
        page->setBounds (0, 0, 900, 528);
        page->setVisible (true);
    }

    // The page has taken up the lists kept beside the library that it looked
    // for after it opened (where the folder cannot be listed).
    void settle()
    {
        ASSERT_TRUE (pumpMessagesUntil ([this] { return ! page->isLookingForKeptLists(); }, 30000))
            << "the page still looks for kept lists";
    }

    // The page goes, writing its default file, as leaving the tab does.
    void leave() { page.reset(); }

    StsFile& list() { return *page->list; }

    juce::StringArray rowNames()
    {
        juce::StringArray names;
        for (int row = 0; row < list().rowCount; ++row)
            names.add (list().rowName (list().rowIndex[row]));
        return names;
    }

    void pickRow (int row)
    {
        MouseDriver (list()).click (100, row * list().rowHeight + 10);
        list().dispatchPendingMessages();
    }

    void press (int buttonId)
    {
        MouseDriver (*page->button (buttonId)).press (10, 10);
    }

    // Types into the open dialog and presses one of its answers.
    void answer (int buttonId, const juce::String& typed = {})
    {
        answerDialog (*page->dialog, buttonId, typed);
    }

    bool asking() const { return page->dialog != nullptr && page->dialog->isVisible(); }
    juce::String question() const { return page->dialog->promptLabel.getText(); }

    juce::MemoryBlock defaultFileBytes() const
    {
        juce::MemoryBlock bytes;
        getLibraryFile().loadFileAsData (bytes);
        return bytes;
    }

    // A library of entries of these names, each with an arrangement of its own.
    static juce::MemoryBlock imageOf (const juce::StringArray& names)
    {
        LibraryFile library;
        for (auto& name : names)
        {
            juce::MemoryBlock data (327);
            data.fillWith ((juce::uint8) name.hashCode());
            library.addEntry (name, data);
        }
        return library.image();
    }

    // The bytes of a kept list that adds entries of these names.
    static juce::MemoryBlock listAdding (const juce::StringArray& names)
    {
        LibraryFile added;
        added.takeImage (imageOf (names));
        KeptList::Changes changes;
        changes.added.swapWith (added.entries);
        return KeptList::imageOf (changes);
    }

    static juce::StringArray namesIn (const juce::File& file)
    {
        LibraryFile library;
        library.readLibraryFile (file);
        juce::StringArray names;
        for (int i = 0; i < library.entries.size(); ++i)
            names.add (library.entryName (i));
        return names;
    }

    // The page opens anew over a default file of these bytes.
    void reopenOver (const juce::MemoryBlock& bytes)
    {
        leave();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), bytes));
        build();
    }

    static void addCurrent (LibClass& onPage, const juce::String& name)
    {
        onPage.libButClicked (onPage.button (LibClass::addCurrent), LibClass::addCurrent);
        answerDialog (*onPage.dialog, TextInputCont::ok, name);
    }

    // What the page tells, taken away with OK; empty when it tells nothing.
    static juce::String told (LibClass& onPage)
    {
        if (onPage.dialog == nullptr || ! onPage.dialog->isVisible())
            return {};

        const auto text = onPage.dialog->promptLabel.getText();
        answerDialog (*onPage.dialog, TextInputCont::ok, {});
        return text;
    }

    juce::String told() { return told (*page); }

    static juce::File backupFile (int number = 1)
    {
        return getLibraryFile().getSiblingFile (number == 1 ? juce::String ("Lib backup.zt6arrlib")
                                                            : "Lib backup(" + juce::String (number) + ").zt6arrlib");
    }

    AnsweringFileChooser chooser;
    std::unique_ptr<LibClass> page;
};
