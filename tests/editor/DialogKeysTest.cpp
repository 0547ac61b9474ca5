// Escape and Return in the editor's dialogs and panels, delivered as the
// framework delivers a key: to the component with the keyboard, then to its
// parents until one takes it. Escape answers CANCEL or CLOSE; Return the
// default button; every other key goes on as before.
#include <gtest/gtest.h>

#include "arrangements/LibraryPageRig.h"
#include "editor/AppBar.h"
#include "editor/WriteDialogRig.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "pages/FxcSelClass.h"
#include "pages/PrgSelClass.h"
#include "pages/ProgPanel.h"
#include "pages/VinfoPclass.h"

namespace
{
    // Offers the key to the given component first, then to each parent in turn, and stops at the
    // first keyPressed that returns true. A true result means something on that chain took the
    // key; false means it passed the top-level parent unclaimed.
    bool deliverKey (juce::Component& withTheKeyboard, int keyCode)
    {
        // Built from the key code alone, so the handlers see a press with no modifiers and no text
        // character.
        const juce::KeyPress key (keyCode);

        for (auto* c = &withTheKeyboard; c != nullptr; c = c->getParentComponent())
            if (c->keyPressed (key))
                return true;

        return false;
    }

    const int escape = juce::KeyPress::escapeKey, returnKey = juce::KeyPress::returnKey;

    // The editor's panels, each opened and checked by what shows it open;
    // the keys come from the footer's player, which has the keyboard when
    // nothing else took it.
    class EditorDialogKeysTest : public WriteDialogTest
    {
    protected:
        // Starts delivery at the footer's keyPlayer, the component these tests treat as holding
        // the keyboard when no panel has taken it.
        bool fromThePlayer (int keyCode) { return deliverKey (*content.footer->keyPlayer, keyCode); }

        // Notifies the tab's listeners and then dispatches the app bar's pending messages, so
        // whatever the press posted is handled before the caller reads content.programPage.
        void pressTab (int tabIndex)
        {
            content.appBar->tabs[tabIndex]->notifyListeners();
            content.appBar->dispatchPendingMessages();
        }

        // Flushes the change messages of the panels that report by broadcast, skipping any already
        // deleted, then calls deliverReport so the content acts on what they queued. The Escape
        // test polls this because a panel may go only once its report is handled.
        void deliverPanelReports()
        {
            const std::initializer_list<juce::ChangeBroadcaster*> panels { content.infoPage.get(), content.fxChainPage.get(),
                                                                           content.transferDialog.get() };

            for (auto* panel : panels)
                if (panel != nullptr)
                    panel->dispatchPendingMessages();

            deliverReport();
        }
    };
}

// Each panel is opened in turn, must let an unrelated key through, and must be closed by Escape
// from the player. Escape with nothing open must go unclaimed.
TEST_F (EditorDialogKeysTest, EscapeClosesEachPanelWithACloseOrCancel)
{
    struct Panel
    {
        const char* what;
        std::function<void()> open;
        std::function<bool()> isOpen;
    };

    // The panels count as open in different ways: the write and transfer dialogs while their
    // pointers are set, the FX chain page and the program table by content flags, and the browser
    // by its page's browserOpen.
    const Panel panels[] {
        { "write dialog", [this] { open (program); }, [this] { return content.writeDialog != nullptr; } },
        { "transfer dialog", [this] { content.showTransferDialog (true, TransferDirection::receive); },
          [this] { return content.transferDialog != nullptr; } },
        { "FX chain page", [this] { content.showPanel (0, true, PageObjectType::aux1FxChain, 4, 12); },
          [this] { return content.fxChainOpen; } },
        { "program table", [this] { content.showProgramInfo (true, 0); }, [this] { return content.infoPageOpen; } },
        { "program browser", [this]
          {
              pressTab (AppBar::programTab);
              // An ASSERT inside this void lambda returns only from the lambda, so a missing page
              // is caught by the loop's ASSERT_TRUE on isOpen.
              ASSERT_NE (content.programPage, nullptr);
              MouseDriver (*content.programPage->lcd).click (20, 20);
              content.programPage->lcd->dispatchPendingMessages();
          },
          [this] { return content.programPage != nullptr && content.programPage->browserOpen; } },
    };

    for (const auto& panel : panels)
    {
        panel.open();
        ASSERT_TRUE (panel.isOpen()) << panel.what;

        // 'Q' comes first to show that an open panel does not swallow every key; it must pass up
        // the whole chain unclaimed.
        EXPECT_FALSE (fromThePlayer ('Q')) << panel.what << ": other keys go on";
        EXPECT_TRUE (fromThePlayer (escape)) << panel.what;
        // Waits up to 5000 ms and handles the panel reports on each pass, since the panel need not
        // be gone the moment Escape is taken.
        EXPECT_TRUE (pumpMessagesUntil ([&] { deliverPanelReports(); return ! panel.isOpen(); }, 5000)) << panel.what;
    }

    EXPECT_FALSE (fromThePlayer (escape)) << "with nothing open Escape goes on";
}

// Return must first press WRITE, and later answer the message shown when the fetch after the write
// gets no reply.
TEST_F (EditorDialogKeysTest, ReturnWritesFromTheWriteDialogAndAnswersTheMessageOfAWriteThatStoredNothing)
{
    auto& dialog = open (program);
    rig.instrument.clearReceived();

    // Delivered to the dialog, Return must start the write: exactly one message reaches the
    // instrument, and the dialog's timer is set to nameWriteDelayMs for the next step.
    EXPECT_TRUE (deliverKey (dialog, returnKey));
    ASSERT_EQ (rig.receivedBytes().size(), 1u) << "WRITE sends the name";
    EXPECT_EQ (dialog.getTimerInterval(), WriteSnd::nameWriteDelayMs);

    // The instrument answers nothing: the fetch ends on the panel's message with OK.
    rig.instrument.setSilent (true);
    // The timer callback is called directly instead of being awaited; with the instrument silent,
    // it opens the progress panel whose fetch gets no answer.
    dialog.timerCallback();
    ASSERT_NE (dialog.progressPanel, nullptr);
    // While the fetch waits, Return must go unclaimed, so a repeated Return cannot start a second
    // write.
    EXPECT_FALSE (deliverKey (dialog, returnKey)) << "no second write while the fetch is under way";
    // Firing the progress panel's timer by hand ends its wait for a reply. Dispatching the fifo's
    // messages lets the resulting message appear, with cancelButton visible as its answer.
    dialog.progressPanel->timerCallback();   // its reply time-out
    controller.objects.fifo->dispatchPendingMessages();
    ASSERT_TRUE (dialog.progressPanel->cancelButton->isVisible());

    // Return now answers that message, and the dialog must be gone within 5000 ms of handled
    // reports.
    EXPECT_TRUE (deliverKey (dialog, returnKey));
    EXPECT_TRUE (pumpMessagesUntil ([this] { deliverReport(); return content.writeDialog == nullptr; }, 5000));
}

// The library page's questions, answered from the dialog, which has the
// keyboard when no field is shown.
TEST (LibraryDialogKeys, EscapeAndReturnAnswerEachQuestion)
{
    struct Case
    {
        int key;
        bool entryRemains;
    };

    // Each case builds a fresh rig. Escape answers the delete question with CANCEL, so the entry
    // stays; Return answers with the default, so the entry goes.
    for (const auto& c : { Case { escape, true }, Case { returnKey, false } })
    {
        LibraryPageRig rig;
        rig.press (LibClass::addCurrent);
        rig.answer (TextInputCont::ok, "Kept or not");
        const int rows = rig.list().rowCount;
        // rowCount is read after the add, so rows - 1 picks the last row. With 3 rows before the
        // add there are 4 after, and index 3 is the new entry.
        rig.pickRow (rows - 1);
        rig.press (LibClass::remove);
        ASSERT_TRUE (rig.asking());
        ASSERT_EQ (rig.question(), "Delete Kept or not ?");

        // The key goes to the dialog itself, which holds the keyboard here because this question
        // shows no text field.
        EXPECT_TRUE (deliverKey (*rig.page->dialog, c.key));
        EXPECT_FALSE (rig.asking());
        EXPECT_EQ (rig.rowNames().contains ("Kept or not"), c.entryRemains) << c.key;
    }
}

// Escape must answer the save question with CANCEL. Both Return and Escape must then dismiss a
// plain message from tell.
TEST (LibraryDialogKeys, EscapeAnswersCancelToSaveChangesAndTakesAwayAMessage)
{
    LibraryPageRig rig;
    rig.press (LibClass::addCurrent);
    rig.answer (TextInputCont::ok, "Changed");
    const auto rowsBefore = rig.rowNames();
    rig.press (LibClass::clearAll);
    ASSERT_TRUE (rig.asking());
    ASSERT_EQ (rig.question(), "Save changes?");

    EXPECT_TRUE (deliverKey (*rig.page->dialog, escape));
    EXPECT_FALSE (rig.asking());
    EXPECT_EQ (rig.rowNames(), rowsBefore) << "CANCEL clears nothing";

    rig.page->tell ("Something went wrong.");
    ASSERT_TRUE (rig.asking());
    EXPECT_TRUE (deliverKey (*rig.page->dialog, returnKey));
    EXPECT_FALSE (rig.asking());

    rig.page->tell ("Something went wrong.");
    EXPECT_TRUE (deliverKey (*rig.page->dialog, escape));
    EXPECT_FALSE (rig.asking());
    // Once the dialog is hidden, Escape must go unclaimed, so a hidden dialog cannot eat keys
    // meant for the page.
    EXPECT_FALSE (deliverKey (*rig.page->dialog, escape)) << "a hidden dialog answers nothing";
}
