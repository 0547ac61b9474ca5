#pragma once

#include "arrangements/ArrangementPageHelpers.h"
#include "arrangements/LibClass.h"
#include "arrangements/LibraryChanges.h"
#include "arrangements/WaitingFile.h"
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

    // The bytes of changes that remove and add entries of these names (each
    // with the arrangement imageOf gives it).
    static juce::MemoryBlock changesOf (const juce::StringArray& removedNames, const juce::StringArray& addedNames)
    {
        LibraryFile removed, added;
        removed.takeImage (imageOf (removedNames));
        added.takeImage (imageOf (addedNames));
        LibraryChanges changes;
        changes.removed.swapWith (removed.entries);
        changes.added.swapWith (added.entries);
        return changes.image();
    }

    static juce::MemoryBlock changesAdding (const juce::StringArray& names) { return changesOf ({}, names); }

    // A waiting file of these bytes in the user's own folder, as a page that
    // went without saving them leaves it.
    static juce::File leaveWaitingFile (const juce::MemoryBlock& bytes)
    {
        const auto file = getLibraryFile().getSiblingFile (WaitingFile::drawName (getLibraryFile().getFileName()));
        EXPECT_TRUE (replaceFileContent (file, bytes));
        return file;
    }

    // What a page tells of changes that wait in the user's own folder.
    static juce::String waitInTheFolder()
    {
        return "Your changes wait in your folder " + getLibraryFile().getParentDirectory().getFullPathName()
               + " until they can be saved to it.";
    }

    // The waiting files in the user's own folder.
    static juce::Array<juce::File> waitingFiles()
    {
        juce::Array<juce::File> files;

        for (const auto& file : getLibraryFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "*"))
            if (WaitingFile::isNameOfOne (getLibraryFile().getFileName(), file.getFileName()))
                files.add (file);

        return files;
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
