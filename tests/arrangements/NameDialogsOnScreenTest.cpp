// The name dialogs on a window of their own on the display, typed into
// through the window as the keyboard types: each field takes the keyboard as
// its dialog opens, with the proposed name selected so that typing replaces
// it; Return confirms and Escape cancels. Needs a display: run under xvfb-run.
#include <gtest/gtest.h>

#include "arrangements/BankPageRig.h"
#include "arrangements/LibraryPageRig.h"
#include "arrangements/Lib_Manager_Win.h"
#include "editor/AppBar.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "pages/WriteSnd.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/ScreenInput.h"
#include "support/ShownOnScreen.h"
#include "support/SlowWindowManager.h"
#include "support/WindowKeys.h"

namespace
{
    void expectFocusedWithAllSelected (const char* what, juce::TextEditor& field)
    {
        EXPECT_TRUE (field.hasKeyboardFocus (false)) << what;
        EXPECT_GT (field.getTotalNumChars(), 0) << what;
        EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars())) << what;
    }

    // The editor inside a window of its own, as the Standalone and hosts hold
    // it: what has the keyboard when nothing inside the editor has it is
    // that window, which hands no key to the editor.
    struct EditorInAWindow : juce::DocumentWindow
    {
        explicit EditorInAWindow (juce::Component& editor) : juce::DocumentWindow ("ZT6", juce::Colours::black, 0, true)
        {
            setContentNonOwned (&editor, true);
            setVisible (true);
        }

        ~EditorInAWindow() override { clearContentComponent(); }
    };

    constexpr auto typedName = "Gig 7";

    // Opens the question, types a name, and answers with the key: Escape
    // leaves the name as it was, Return keeps the typed one.
    void expectNameDialogTakesTheKeyboard (const char* what, ArrangementPage& page, const std::function<void()>& ask,
                                           const std::function<juce::String()>& nameNow)
    {
        const ShownOnScreen shown (page);
        ASSERT_TRUE (windowTakesTheKeyboard (page)) << what;
        const auto before = nameNow();

        for (const int key : { juce::KeyPress::escapeKey, juce::KeyPress::returnKey })
        {
            ask();
            ASSERT_NE (page.dialog, nullptr) << what;
            auto& field = page.dialog->textField;
            expectFocusedWithAllSelected (what, field);

            typeThrough (page, typedName);
            EXPECT_EQ (field.getText(), typedName) << what << ": typing replaces the proposed name";

            pressThrough (page, key);
            EXPECT_TRUE (pumpMessagesUntil ([&page] { return ! page.dialog->isVisible(); }, 5000)) << what;
            EXPECT_EQ (nameNow(), key == juce::KeyPress::escapeKey ? before : juce::String (typedName)) << what;
        }
    }
}

TEST (NameDialogsOnScreen, TheLibraryPagesNameFieldsTakeTheKeyboard)
{
    LibraryPageRig rig;
    auto& page = *rig.page;

    expectNameDialogTakesTheKeyboard ("ADD CURRENT", page, [&rig] { rig.press (LibClass::addCurrent); },
                                      [&rig] { return rig.rowNames()[rig.list().rowCount - 1]; });

    rig.pickRow (1);
    expectNameDialogTakesTheKeyboard ("RENAME", page, [&rig] { rig.press (LibClass::rename); },
                                      [&rig] { return rig.rowNames()[1]; });
}

TEST (NameDialogsOnScreen, TheBankPagesNameFieldsTakeTheKeyboard)
{
    BankPageRig rig;
    auto& page = *rig.page;
    rig.pickRow (2);
    const auto nameOfSlot = [&rig] { return rig.bank().getName (2).trim(); };

    expectNameDialogTakesTheKeyboard ("SET CURRENT", page, [&rig] { rig.press (Plugin_Bank::setCurrent); }, nameOfSlot);
    rig.bank().setName (2, "Rock");
    expectNameDialogTakesTheKeyboard ("RENAME", page, [&rig] { rig.press (Plugin_Bank::rename); }, nameOfSlot);
}

TEST (NameDialogsOnScreen, TheWriteDialogsRenameBoxTakesTheKeyboard)
{
    EditorRig rig;
    ASSERT_TRUE (rig.settleOpening());
    auto& window = *rig.editor;
    const ShownOnScreen shown (window);
    ASSERT_TRUE (windowTakesTheKeyboard (window));

    auto& content = rig.content();
    content.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
    auto& dialog = *content.writeDialog;
    const auto before = dialog.display->line1;
    ASSERT_TRUE (before.isNotEmpty());

    for (const int key : { juce::KeyPress::escapeKey, juce::KeyPress::returnKey })
    {
        MouseDriver (*dialog.buttons[2]).click (10, 18);   // RENAME
        ASSERT_NE (dialog.renamePanel, nullptr);
        auto& field = *dialog.renamePanel->editor;
        expectFocusedWithAllSelected ("the rename box", field);

        typeThrough (window, typedName);
        EXPECT_EQ (field.getText(), typedName);

        pressThrough (window, key);
        EXPECT_TRUE (pumpMessagesUntil ([&dialog] { return dialog.renamePanel == nullptr; }, 5000));
        EXPECT_FALSE (dialog.renameOpen);
        EXPECT_EQ (dialog.display->line1, key == juce::KeyPress::escapeKey ? before : juce::String (typedName));
    }

    // The box has gone, and the dialog has the keyboard: Escape closes it.
    pressThrough (window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([&content] { return content.writeDialog == nullptr; }, 5000));
}

// Each dialog takes the keyboard as it opens, wherever it was before, so that
// Escape closes it and Return answers it; the receive dialog's From field
// opens with its number selected, so typing replaces it.
TEST (NameDialogsOnScreen, TheEditorsDialogsTakeTheKeyboardAsTheyOpen)
{
    EditorRig rig;
    ASSERT_TRUE (rig.settleOpening());
    EditorInAWindow window (*rig.editor);
    ASSERT_TRUE (windowTakesTheKeyboard (window));
    auto& content = rig.content();

    content.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
    ASSERT_NE (content.writeDialog, nullptr);
    pressThrough (window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([&content] { return content.writeDialog == nullptr; }, 5000)) << "the write dialog";

    content.appBar->tabs[AppBar::aboutTab]->notifyListeners();
    content.appBar->dispatchPendingMessages();
    ASSERT_NE (content.aboutBox, nullptr);
    pressThrough (window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([&content] { return content.aboutBox == nullptr; }, 5000)) << "the About box";

    content.showTransferDialog (true, TransferDirection::receive);
    ASSERT_NE (content.transferDialog, nullptr);
    pressThrough (window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([&content] { return content.transferDialog == nullptr; }, 5000)) << "the transfer dialog";

    content.showTransferDialog (true, TransferDirection::receive);
    ASSERT_NE (content.transferDialog, nullptr);
    content.transferDialog->buttons[1]->notifyListeners();   // Programs
    auto& panel = *content.transferDialog->transferPanel;
    expectFocusedWithAllSelected ("the From field", *panel.fromEditor);

    typeThrough (window, "4100");
    EXPECT_EQ (panel.fromEditor->getText(), "4100");

    // A click in To selects its number as well, so typing replaces it.
    ScreenInput screen;
    ASSERT_TRUE (screen.available());
    const auto to = panel.toEditor->getScreenBounds().getCentre();
    screen.click (to.x, to.y);
    ASSERT_TRUE (pumpMessagesUntil ([&panel] { return panel.toEditor->hasKeyboardFocus (false); }, 5000));
    typeThrough (window, "4200");
    EXPECT_EQ (panel.toEditor->getText(), "4200");
    rig.instrument.setSilent (true);   // the transfer waits for an answer until Escape
    pressThrough (window, juce::KeyPress::returnKey);
    EXPECT_TRUE (pumpMessagesUntil ([&panel] { return ! panel.startButton->isVisible(); }, 5000)) << "Return starts";
    EXPECT_EQ (panel.fromId, 4100);

    // The instrument does not answer: its message's OK takes Return too.
    panel.timerCallback();
    ASSERT_EQ (panel.cancelButton->caption, "OK");
    pressThrough (window, juce::KeyPress::returnKey);
    ASSERT_TRUE (pumpMessagesUntil ([&content] { return content.transferDialog->transferPanel == nullptr; }, 5000))
        << "Return takes the message away";

    pressThrough (window, juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([&content] { return content.transferDialog == nullptr; }, 5000))
        << "the dialog has the keyboard back once its panel has gone";
}

namespace
{
    bool peerIsFocused (juce::Component& window)
    {
        auto* peer = window.getPeer();
        return peer != nullptr && peer->isFocused();
    }

    juce::Point<int> screenCentreOf (juce::Component& c)
    {
        return c.getScreenBounds().getCentre();
    }

    // The editor with the library manager window over it, both on the
    // display; the pointer and the keys are the display's own, so a click
    // brings its window to the front as the window system does.
    class NameBoxAfterWindowChange : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (! screen.available())
                GTEST_SKIP() << "the display has no test extension to click and type with";

            ASSERT_TRUE (rig.settleOpening());
            editorShown = std::make_unique<ShownOnScreen> (*rig.editor);
            rig.content().openLibraryManager();
            ASSERT_NE (manager(), nullptr);
            ASSERT_TRUE (pumpMessagesUntil ([this] { return manager()->getPeer() != nullptr && manager()->isShowing(); }, 5000));
        }

        Lib_Manager_Win* manager() { return rig.content().libraryManager.get(); }
        Lib_Manager_Comp& managerContent() { return *manager()->content; }

        // A click on the screen, waited for until the framework has had its
        // press and its release and what they posted. The window system's
        // focus is asked of the server only then: the question takes in the
        // events on their way, into a queue the framework reads only when
        // more arrive.
        void clickAt (juce::Point<int> at)
        {
            const auto mouse = juce::Desktop::getInstance().getMainMouseSource();
            const auto before = mouse.getLastMouseDownTime();
            screen.click (at.x, at.y);
            ASSERT_TRUE (pumpMessagesUntil ([mouse, before]
            {
                return mouse.getLastMouseDownTime() != before && ! juce::ModifierKeys::currentModifiers.isAnyMouseButtonDown();
            }, 5000));
            ASSERT_TRUE (pumpMessagesPostedSoFar (5000));
        }

        void click (juce::Component& c) { clickAt (screenCentreOf (c)); }

        // A click on the editor where the manager window does not cover it.
        void clickTheEditor()
        {
            clickAt (rig.editor->getScreenPosition() + juce::Point<int> (5, 300));
            ASSERT_TRUE (peerIsFocused (*rig.editor));
            ASSERT_FALSE (peerIsFocused (*manager()));
        }

        // A row of the list in the manager window, clicked: the window has the keyboard.
        void clickListRow (ArrangementList& list, int row)
        {
            clickAt (list.getScreenPosition() + juce::Point<int> (100, row * list.rowHeight + 10));
            ASSERT_EQ (list.selectedEntry, row);
            ASSERT_TRUE (peerIsFocused (*manager()));
        }

        // A window of another kind (a file chooser) takes the keyboard and is then closed.
        void aWindowTakesTheKeyboardAndCloses()
        {
            auto passing = std::make_unique<juce::DocumentWindow> ("passing", juce::Colours::grey, 0, true);
            passing->setBounds (20, 880, 200, 100);
            passing->setVisible (true);
            ASSERT_TRUE (pumpMessagesUntil ([&passing] { return passing->isShowing(); }, 5000));
            click (*passing);
            ASSERT_TRUE (peerIsFocused (*passing));
            passing.reset();
            ASSERT_TRUE (pumpMessagesPostedSoFar (5000));
            ASSERT_FALSE (peerIsFocused (*manager()));
        }

        // The button clicked on the screen, the field it opens seen taking
        // what is typed, and Return confirming it.
        void expectTheOpenedFieldTakesTheKeys (const char* what, ArrangementPage& page, int command)
        {
            ASSERT_FALSE (peerIsFocused (*manager())) << what << ": the click must bring the window to the front";
            click (*page.button (command));
            ASSERT_TRUE (page.dialog != nullptr && page.dialog->isVisible()) << what;
            ASSERT_TRUE (peerIsFocused (*manager())) << what;

            auto& field = page.dialog->textField;
            expectFocusedWithAllSelected (what, field);

            screen.type ("gig 7");
            ASSERT_TRUE (pumpMessagesUntil ([&field] { return field.getText() == "gig 7"; }, 5000))
                << what << ": the field shows \"" << field.getText() << "\"";
            screen.pressKey ("Return");
            EXPECT_TRUE (pumpMessagesUntil ([&page] { return ! page.dialog->isVisible(); }, 5000)) << what;
        }

        EditorRig rig;
        ScreenInput screen;
        std::unique_ptr<ShownOnScreen> editorShown;
    };
}

TEST_F (NameBoxAfterWindowChange, TheBankPagesBoxesAfterAClickInTheEditorTakeTheKeyboard)
{
    struct Case { const char* what; int command, row; };
    auto& page = *managerContent().bankPage;

    for (const auto& c : { Case { "SET CURRENT after the editor", Plugin_Bank::setCurrent, 2 },
                           Case { "RENAME after the editor", Plugin_Bank::rename, 1 } })
    {
        clickListRow (*page.list, c.row);
        clickTheEditor();

        expectTheOpenedFieldTakesTheKeys (c.what, page, c.command);
        EXPECT_EQ (rig.controller().plugBank.getName (c.row).trimEnd(), "gig 7") << c.what;
    }
}

TEST_F (NameBoxAfterWindowChange, AddCurrentAfterAClosedFileChooserTakesTheKeyboard)
{
    managerContent().showLibraryPage();
    auto& page = *managerContent().libraryPage;
    const int rowsBefore = page.list->rowCount;
    aWindowTakesTheKeyboardAndCloses();

    expectTheOpenedFieldTakesTheKeys ("ADD CURRENT after a closed window", page, LibClass::addCurrent);
    ASSERT_EQ (page.list->rowCount, rowsBefore + 1);
    EXPECT_EQ (page.list->entryName (rowsBefore), "gig 7");
}

// The settings button clicked in the editor opens the library manager with
// the keyboard, where a window manager puts windows on the screen a moment
// after they are shown and gives them no keyboard of its own accord: the
// window takes it once it is on the screen, Escape closes it and the note
// keys play in it, with no click in it first.
TEST_F (NameBoxAfterWindowChange, TheLibraryWindowTakesTheKeyboardAsItOpens)
{
    clickTheEditor();
    rig.content().closeLibraryManager();
    const SlowWindowManager windowManager;
    ASSERT_TRUE (windowManager.available()) << "the display has a window manager of its own";

    click (*rig.content().appBar->settingsButton);
    ASSERT_TRUE (pumpMessagesUntil ([this, &windowManager] { return manager() != nullptr && windowManager.windowsMapped() > 0; }, 5000));
    EXPECT_TRUE (pumpMessagesUntil ([this] { return peerIsFocused (*manager()); }, 5000)) << "the window did not take the keyboard";

    screen.type ("z");
    EXPECT_TRUE (pumpMessagesUntil ([this] { return managerContent().keyPlayer.channelsPlayed.any(); }, 5000))
        << "the window's player played nothing";

    screen.pressKey ("Escape");
    EXPECT_TRUE (pumpMessagesUntil ([this] { return manager() == nullptr; }, 5000)) << "Escape left the window open";
}

// The same on a display with no window manager, where the window system puts
// the window on the screen at once: its news that the window has the keyboard
// is read only with the next key, so that key comes while the window's frame
// has the keyboard. Escape as the first key closes the window, each time.
TEST_F (NameBoxAfterWindowChange, OnABareDisplayTheFirstKeyInTheOpenedLibraryWindowCounts)
{
    clickTheEditor();
    rig.content().closeLibraryManager();

    for (const char* opening : { "first", "second" })
    {
        click (*rig.content().appBar->settingsButton);
        ASSERT_TRUE (pumpMessagesUntil ([this] { return manager() != nullptr; }, 5000)) << opening;
        ASSERT_TRUE (pumpMessagesUntil ([this] { return peerIsFocused (*manager()); }, 5000)) << opening;
        ASSERT_TRUE (pumpMessagesPostedSoFar (5000));

        screen.pressKey ("Escape");
        EXPECT_TRUE (pumpMessagesUntil ([this] { return manager() == nullptr; }, 5000)) << opening << " opening: Escape left the window open";
        rig.content().closeLibraryManager();
    }
}
