// Keys in the dialogs, the library manager window and the MIDI page, typed
// through their windows as the keyboard types. Tab goes round a dialog's own
// boxes and buttons and never leaves it, the button it rests on shows it,
// Escape answers the dialog wherever it rests (the write dialog's rename box
// first), and no key typed meanwhile plays a note; Escape closes the library
// manager window and the MIDI page as their close controls do. Needs a
// display and its keyboard focus: run under xvfb-run, alone.
#include <gtest/gtest.h>

#include "arrangements/FileChooserService.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/StsFile.h"
#include "editor/AppBar.h"
#include "editor/DialogsOnScreenRig.h"
#include "editor/MIDI_Setup.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "support/PeerMouse.h"

using namespace DialogsOnScreen;

namespace
{
    struct NameQuestion
    {
        const char* what;
        bool onLibraryPage;
        int command, row;
        std::function<juce::String (ArrangementPage&, EditorRig&)> nameNow;
    };

    juce::String libraryName (ArrangementPage& page, int entry)
    {
        auto& list = dynamic_cast<LibClass&> (page).list;
        return list->entryName (entry < 0 ? list->rowCount - 1 : entry);
    }

    const NameQuestion nameQuestions[]
    {
        { "library ADD CURRENT", true, LibClass::addCurrent, -1,
          [] (ArrangementPage& p, EditorRig&) { return libraryName (p, -1); } },
        { "library RENAME", true, LibClass::rename, 1,
          [] (ArrangementPage& p, EditorRig&) { return libraryName (p, 1); } },
        { "bank SET CURRENT", false, Plugin_Bank::setCurrent, 2,
          [] (ArrangementPage&, EditorRig& r) { return r.controller().plugBank.getName (2).trimEnd(); } },
        { "bank RENAME", false, Plugin_Bank::rename, 1,
          [] (ArrangementPage&, EditorRig& r) { return r.controller().plugBank.getName (1).trimEnd(); } },
    };
}

// A name typed, Tab, a note key, then Return or Escape: Tab left the keyboard
// on CANCEL, which Return presses as Escape does, so the dialog leaves the
// name it had; no note sounds.
TEST_F (ManagerDialogsOnScreen, AfterTabReturnAndEscapeAnswerEachNameDialogAndNoKeyPlays)
{
    for (const auto& question : nameQuestions)
    {
        for (const int key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
        {
            const juce::String what = juce::String (question.what) + (key == juce::KeyPress::returnKey ? ", Return" : ", Escape");
            auto& shown = page (question.onLibraryPage);
            const auto before = question.nameNow (shown, rig);
            auto& dialog = ask (question.onLibraryPage, question.command, question.row);

            typeThrough (*manager(), typedName);
            keys.tab();
            EXPECT_EQ (focused(), &dialog.cancelButton) << what << ": Tab went to " << nameOf (focused());

            keys.expectZPlaysNothing (what);
            EXPECT_EQ (dialog.textField.getText(), typedName) << what;

            pressThrough (*manager(), key);
            EXPECT_TRUE (pumpMessagesUntil ([&dialog] { return ! dialog.isVisible(); }, waitMs)) << what << ": not answered";
            EXPECT_EQ (question.nameNow (shown, rig), before) << what;
        }
    }
}

// The window's frame takes the keyboard as the key comes, before the focus
// goes back into the open question: the question answers the key.
TEST_F (ManagerDialogsOnScreen, AQuestionAnswersAKeyThatComesAsTheFrameTakesTheKeyboard)
{
    for (const int key : { juce::KeyPress::returnKey, juce::KeyPress::escapeKey })
    {
        const auto before = libraryName (page (true), 1);
        auto& dialog = ask (true, LibClass::rename, 1);
        typeThrough (*manager(), typedName);

        manager()->grabKeyboardFocus();
        pressThrough (*manager(), key);
        EXPECT_TRUE (pumpMessagesUntil ([&dialog] { return ! dialog.isVisible(); }, waitMs)) << "not answered";
        EXPECT_EQ (libraryName (page (true), 1), key == juce::KeyPress::returnKey ? juce::String (typedName) : before);
        ASSERT_NE (manager(), nullptr) << "the key that answered the question closed the window";
    }
}

TEST_F (ManagerDialogsOnScreen, TabGoesRoundTheNameDialogsFieldAndButtonsOnly)
{
    for (const auto& question : nameQuestions)
    {
        auto& dialog = ask (question.onLibraryPage, question.command, question.row);
        keys.expectTabGoesRound (question.what, dialog, { &dialog.textField, &dialog.okButton, &dialog.cancelButton });
        pressThrough (*manager(), juce::KeyPress::escapeKey);
        ASSERT_TRUE (pumpMessagesUntil ([&dialog] { return ! dialog.isVisible(); }, waitMs)) << question.what;
    }
}

// A click that gives the window's player the keyboard while a question is
// open: the keyboard goes back to the question, which still answers.
TEST_F (ManagerDialogsOnScreen, TheKeyboardGoesBackToAnOpenDialogFromThePlayer)
{
    auto& dialog = ask (true, LibClass::rename, 1);
    auto& player = content().keyPlayer;
    const auto at = manager()->getLocalPoint (&player, player.getLocalBounds().getCentre());
    PeerMouse mouse (*manager());
    mouse.press (at);
    mouse.release (at);

    EXPECT_TRUE (pumpMessagesUntil ([&dialog] { return rests (dialog); }, waitMs)) << nameOf (focused());
    keys.expectZPlaysNothing ("after a click on the player");
    pressThrough (*manager(), juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([&dialog] { return ! dialog.isVisible(); }, waitMs));
}

// Escape closes the window wherever its keyboard rests: on the player, as
// when the window opens, on the window's frame (also in the moment before the
// player takes it back, as when the window system's news that the window has
// the keyboard comes with the key), or where a question left it.
TEST_F (ManagerDialogsOnScreen, EscapeClosesTheWindowAsItsCloseControlDoes)
{
    struct Way { const char* name; std::function<void()> go; };

    const Way ways[]
    {
        { "the window just opened", [] {} },
        { "the window's frame took the keyboard", [this]
          {
              manager()->grabKeyboardFocus();
              pumpMessagesPostedSoFar (waitMs);
          } },
        { "the window's frame took the keyboard as the key came", [this] { manager()->grabKeyboardFocus(); } },
        { "a question answered", [this]
          {
              auto& dialog = ask (true, LibClass::rename, 1);
              pressThrough (*manager(), juce::KeyPress::escapeKey);
              ASSERT_TRUE (pumpMessagesUntil ([&dialog] { return ! dialog.isVisible(); }, waitMs));
              pumpMessagesPostedSoFar (waitMs);
              ASSERT_NE (manager(), nullptr) << "the Escape that answered the question closed the window";
          } },
    };

    for (const auto& way : ways)
    {
        if (manager() == nullptr)
        {
            rig.content().openLibraryManager();
            ASSERT_TRUE (windowTakesTheKeyboard (*manager())) << way.name;
            keys.window = manager();
        }

        way.go();
        pressThrough (*manager(), juce::KeyPress::escapeKey);
        EXPECT_TRUE (pumpMessagesUntil ([this] { return manager() == nullptr; }, waitMs)) << way.name;
    }
}

namespace
{
    // A save chooser answered at once with a name typed without its ending,
    // which names a file that exists with it: whether to replace that file is
    // asked in the plug-in's own box, on the display.
    struct NameOfAFileThatExists final : FileChooserService
    {
        juce::File choose (const Request&) override { return typed; }
        bool confirmReplace (const juce::File& existing) override { return standard().confirmReplace (existing); }

        juce::File typed;
        Replacement inPlace { *this };
    };

    // The user at that box: once it is up and has the keyboard, which it
    // takes itself, Return. A box that never takes it is closed as the user
    // gives up on it.
    class ReturnOnTheBox : private juce::Timer
    {
    public:
        ReturnOnTheBox() { startTimer (10); }
        ~ReturnOnTheBox() override { stopTimer(); }

        bool pressed = false;

    private:
        void timerCallback() override
        {
            auto* box = juce::Component::getCurrentlyModalComponent();
            auto* window = box != nullptr && box->isShowing() ? box->getPeer() : nullptr;

            if (pressed || window == nullptr)
                return;

            if (! window->isFocused())
            {
                if (juce::Time::getMillisecondCounter() - started > (juce::uint32) waitMs)
                    box->exitModalState (0);

                return;
            }

            pressed = true;
            window->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));
        }

        const juce::uint32 started = juce::Time::getMillisecondCounter();
    };
}

// A SAVE onto a file that exists, its replacement agreed to with Return: the
// window has the display's keyboard back as the box goes, and Escape closes it.
TEST_F (ManagerDialogsOnScreen, AfterASaveReplacedAFileEscapeClosesTheWindow)
{
    const auto folder = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_TRUE (folder.getChildFile ("Set.zt6arrlib").replaceWithText ("an earlier library"));
    NameOfAFileThatExists chooser;
    chooser.typed = folder.getChildFile ("Set");

    auto& library = page (true);
    ReturnOnTheBox user;
    library.button (LibClass::save)->notifyListeners();
    ASSERT_TRUE (user.pressed) << "the box did not come up";
    LibraryFile saved;
    saved.readLibraryFile (folder.getChildFile ("Set.zt6arrlib"));
    EXPECT_EQ (saved.entries.size(), content().libraryPage->list->library.entries.size()) << "the file was replaced";

    EXPECT_TRUE (pumpMessagesUntil ([this] { return manager()->getPeer()->isFocused(); }, waitMs))
        << "the display's keyboard did not come back to the window";
    pressThrough (*manager(), juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([this] { return manager() == nullptr; }, waitMs)) << "the keyboard rests on " << nameOf (focused());
}

// Escape after Tab closes the rename box and leaves the name, and so does
// Return, which presses the box's Cancel that Tab gave the keyboard to; only
// then does Escape close the dialog.
TEST_F (EditorDialogsOnScreen, AfterTabTheWriteDialogsRenameBoxAnswersFirst)
{
    auto& dialog = openWriteDialog();
    const auto before = dialog.display->line1;

    for (const int key : { juce::KeyPress::escapeKey, juce::KeyPress::returnKey })
    {
        const juce::String what = key == juce::KeyPress::returnKey ? "Return" : "Escape";
        auto& box = openRenameBox (dialog);
        typeThrough (*rig.editor, typedName);
        keys.tab();
        EXPECT_EQ (focused(), box.cancelButton) << what << ": Tab went to " << nameOf (focused());

        keys.expectZPlaysNothing (what);
        EXPECT_EQ (box.editor->getText(), typedName) << what;

        pressThrough (*rig.editor, key);
        ASSERT_TRUE (pumpMessagesUntil ([this]
        {
            auto* open = content().writeDialog.get();
            return open == nullptr || open->renamePanel == nullptr;
        }, waitMs)) << what;
        ASSERT_NE (content().writeDialog, nullptr) << what << " closed the whole dialog";
        EXPECT_EQ (dialog.display->line1, before) << what;
    }

    pressThrough (*rig.editor, juce::KeyPress::escapeKey);
    EXPECT_TRUE (pumpMessagesUntil ([this] { return content().writeDialog == nullptr; }, waitMs));
}

TEST_F (EditorDialogsOnScreen, TabGoesRoundTheWriteAndTransferDialogsOwnControlsOnly)
{
    auto& dialog = openWriteDialog();
    std::vector<juce::Component*> stops (dialog.buttons.begin(), dialog.buttons.end());
    keys.expectTabGoesRound ("the write dialog", dialog, stops);

    // A destination picked with the mouse leaves the keyboard with the dialog.
    const auto row = rig.editor->getLocalPoint (dialog.grid.get(), juce::Point<int> (60, 3 * dialog.grid->rowHeight + 10));
    PeerMouse mouse (*rig.editor);
    mouse.press (row);
    mouse.release (row);
    pumpMessagesPostedSoFar (waitMs);
    EXPECT_EQ (dialog.grid->selectedRow, 3);
    EXPECT_TRUE (rests (dialog)) << "a click on the list sent the keyboard to " << nameOf (focused());

    auto& box = openRenameBox (dialog);
    stops.insert (stops.end(), { box.editor, box.okButton, box.cancelButton });
    keys.expectTabGoesRound ("the write dialog renaming", dialog, stops);
    content().showWriteDialog (false, PageObjectType::program, 0, 1, WriteSnd::writeByName);

    content().showTransferDialog (true, TransferDirection::receive);
    auto& transfer = *content().transferDialog;
    keys.expectZPlaysNothing ("the transfer dialog");
    keys.expectTabGoesRound ("the transfer dialog", transfer, { transfer.buttons.begin(), transfer.buttons.end() });

    transfer.buttons[1]->notifyListeners();   // Programs: the range asked for
    auto& range = *transfer.transferPanel;
    ASSERT_TRUE (pumpMessagesUntil ([&range] { return rests (range); }, waitMs)) << nameOf (focused());
    keys.expectTabGoesRound ("the range asked for", range,
                             { range.fromEditor, range.toEditor, range.cancelButton, range.startButton });
}

// Escape and Return close the MIDI page as its OK does: the ports are kept and
// the instrument is asked who it is.
TEST_F (EditorDialogsOnScreen, EscapeAndReturnCloseTheMidiPageAsItsOk)
{
    const std::vector<int> identityRequest { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

    for (const int key : { juce::KeyPress::escapeKey, juce::KeyPress::returnKey })
    {
        content().appBar->tabs[AppBar::midiTab]->notifyListeners();
        content().appBar->dispatchPendingMessages();
        ASSERT_NE (content().midiPage, nullptr);
        pumpMessagesPostedSoFar (waitMs);
        rig.instrument.clearReceived();

        pressThrough (*rig.editor, key);
        EXPECT_TRUE (pumpMessagesUntil ([this] { return content().midiPage == nullptr; }, waitMs));
        EXPECT_FALSE (content().midiPageOpen);
        EXPECT_TRUE (pumpMessagesUntil ([this, &identityRequest]
        {
            const auto heard = rig.instrument.receivedBytes();
            return std::find (heard.begin(), heard.end(), identityRequest) != heard.end();
        }, waitMs));
    }
}
