#pragma once

#include "arrangements/ArrangementPageHelpers.h"
#include "arrangements/LibClass.h"
#include "arrangements/LibraryFile.h"
#include "support/AnsweringFileChooser.h"
#include "support/MouseDriver.h"
#include "support/ProcessorRig.h"

// The library page as the library manager window shows it, 900 x 528, on a
// plug-in instance with the simulated instrument and a fresh HOME; file
// dialogs answered by the test.
struct LibraryPageRig : ProcessorRig
{
    LibraryPageRig() { build(); }

    // A new page, reading the default file as the LIBRARY tab does.
    void build()
    {
        page = std::make_unique<LibClass> (*processor, getLibraryFile());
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

    AnsweringFileChooser chooser;
    std::unique_ptr<LibClass> page;
};
