#pragma once

#include "arrangements/ArrangementPageHelpers.h"
#include "arrangements/Plugin_Bank.h"
#include "support/AnsweringFileChooser.h"
#include "support/MouseDriver.h"
#include "support/ProcessorRig.h"

// The bank page as the library manager window shows it, 900 x 528, on a
// plug-in instance with the simulated instrument; file dialogs answered by the test.
struct BankPageRig : ProcessorRig
{
    BankPageRig()
    {
        page = std::make_unique<Plugin_Bank> (*processor);
        page->setBounds (0, 0, 900, 528);
        page->setVisible (true);
    }

    // A press on the row (0-based, from the top of the view) and the page's reply to it.
    void pickRow (int row)
    {
        MouseDriver (*page->list).click (100, row * page->list->rowHeight + 10);
        page->list->dispatchPendingMessages();
    }

    void press (int buttonId)
    {
        MouseDriver (*page->button (buttonId)).press (10, 10);
    }

    // Types into the open dialog and presses its OK (or another answer).
    void answer (const juce::String& typed, int buttonId = TextInputCont::ok)
    {
        answerDialog (*page->dialog, buttonId, typed);
    }

    PlugBank& bank() { return controller().plugBank; }

    juce::MemoryBlock record (int n)
    {
        return { static_cast<const char*> (bank().records.getData()) + n * 300, 300 };
    }

    AnsweringFileChooser chooser;
    std::unique_ptr<Plugin_Bank> page;
};
