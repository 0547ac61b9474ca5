// Return in every dialog of the plug-in, typed through its window as the
// keyboard types: it presses the button that has the keyboard (the one that
// shows it, where Tab left it), whatever the dialog's default, and the
// default button only where no button has the keyboard (the dialog itself or
// a text box holds it). The question boxes that hold the program take the
// display's keyboard as they show. Needs a display and its keyboard focus:
// run under xvfb-run, alone.
#include <gtest/gtest.h>

#include "arrangements/ArrangementPageHelpers.h"
#include "arrangements/FileChooserService.h"
#include "editor/DialogsOnScreenRig.h"
#include "kit/QuestionBoxService.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "support/AnsweringFileChooser.h"
#include "support/SlowWindowManager.h"

using namespace DialogsOnScreen;

namespace
{
    // A dialog as Return answers it: how it opens (with the keyboard on no
    // button), the button Tab is to reach (not the default one), the default
    // button (none where Return answers nothing until a button has the
    // keyboard), which answer the dialog gave, by its button's caption (none
    // yet: empty), and what clears the way for the next opening.
    struct ReturnCase
    {
        const char* what;
        std::function<juce::Component&()> open;
        juce::String tabbedTo, byDefault;
        std::function<juce::String()> answered;
        std::function<void()> clear;
    };

    // The dialog opened twice: Tab to the button, then Return, gives that
    // button's answer; Return where no button has the keyboard, the default's.
    void expectReturnAnswersAsTheButtonWithTheKeyboard (KeysInto& keys, const ReturnCase& c)
    {
        for (const bool tabbed : { true, false })
        {
            const auto what = juce::String (c.what) + (tabbed ? ", Tab to " + c.tabbedTo : juce::String (", no button tabbed to"));
            auto& dialog = c.open();
            ASSERT_TRUE (pumpMessagesUntil ([&dialog] { return rests (dialog); }, waitMs)) << what << ": the keyboard is in " << nameOf (focused());
            ASSERT_EQ (captionOf (focused()), "") << what << ": a button has the keyboard as the dialog opens";

            if (tabbed)
                ASSERT_TRUE (keys.tabTo (c.tabbedTo)) << what << ": Tab never reached it";

            pressThrough (*keys.window, juce::KeyPress::returnKey);
            const auto expected = tabbed ? c.tabbedTo : c.byDefault;

            if (expected.isEmpty())
                pumpMessagesPostedSoFar (waitMs);
            else
                pumpMessagesUntil ([&c] { return c.answered().isNotEmpty(); }, waitMs);

            EXPECT_EQ (c.answered(), expected) << what;
            c.clear();
        }
    }
}

// Return presses the button Tab left the keyboard on, whatever the default:
// DELETE's CANCEL deletes nothing, LOAD's NO saves nothing first, ADD
// CURRENT's CANCEL adds nothing. There is no undo.
TEST_F (ManagerDialogsOnScreen, ReturnAnswersTheLibraryPagesDialogsAsTheButtonWithTheKeyboard)
{
    AnsweringFileChooser chooser;   // each chooser cancelled
    auto& library = dynamic_cast<LibClass&> (page (true));
    int rowsBefore = 0;

    const auto rows = [&library] { return library.list->rowCount; };
    const auto rowsAnswer = [&] (int rowsByOk) -> juce::String
    {
        return rows() == rowsByOk ? "OK" : rows() == rowsBefore && ! library.dialog->isVisible() ? "CANCEL" : "";
    };
    const auto chooserAnswer = [&chooser]() -> juce::String
    {
        if (chooser.requests.empty())
            return {};

        return (chooser.requests.front().flags & juce::FileBrowserComponent::saveMode) != 0 ? "YES" : "NO";
    };
    // A message the answer left is taken away too.
    const auto clear = [this, &library]
    {
        for (int i = 0; i < 5 && library.dialog->isVisible(); ++i)
            pressThrough (*manager(), juce::KeyPress::escapeKey);
    };

    const ReturnCase cases[]
    {
        { "DELETE", [&]() -> juce::Component& { rowsBefore = rows(); return ask (true, LibClass::remove, 1); },
          "CANCEL", "OK", [&] { return rowsAnswer (rowsBefore - 1); }, clear },
        { "LOAD asking to save changes", [&]() -> juce::Component&
          {
              library.libButClicked (library.button (LibClass::addCurrent), LibClass::addCurrent);
              answerDialog (*library.dialog, TextInputCont::ok, "Changed");
              clear();
              chooser.requests.clear();
              return ask (true, LibClass::load, -1);
          },
          "NO", "YES", chooserAnswer, clear },
        { "ADD CURRENT", [&]() -> juce::Component& { rowsBefore = rows(); return ask (true, LibClass::addCurrent, -1); },
          "CANCEL", "OK", [&] { return rowsAnswer (rowsBefore + 1); }, clear },
    };

    for (const auto& c : cases)
        expectReturnAnswersAsTheButtonWithTheKeyboard (keys, c);
}

// Return presses the button Tab left the keyboard on: the write dialog's
// CANCEL writes nothing, the rename box's Cancel keeps the name, the transfer
// dialog's Programs asks for a range and the range's CANCEL asks the
// instrument for nothing. Where no button has the keyboard, Return answers
// as the default button, and the transfer dialog, which has none, not at all.
TEST_F (EditorDialogsOnScreen, ReturnAnswersTheEditorsDialogsAsTheButtonWithTheKeyboard)
{
    juce::String nameBefore;
    const auto heardSomething = [this] { return ! rig.instrument.receivedBytes().empty(); };
    const auto transfer = [this] { return content().transferDialog.get(); };
    const auto closeWriteDialog = [this] { content().showWriteDialog (false, PageObjectType::program, 0, 1, WriteSnd::writeByName); };
    const auto closeTransferDialog = [this] { content().showTransferDialog (false, TransferDirection::receive); };

    const ReturnCase cases[]
    {
        { "the write dialog", [&]() -> juce::Component&
          {
              auto& dialog = openWriteDialog();
              rig.instrument.clearReceived();
              return dialog;
          },
          "CANCEL", "WRITE",
          [&]() -> juce::String { return heardSomething() ? "WRITE" : content().writeDialog == nullptr ? "CANCEL" : ""; },
          closeWriteDialog },
        { "the write dialog's rename box", [&]() -> juce::Component&
          {
              auto& dialog = openWriteDialog();
              nameBefore = dialog.display->line1;
              auto& box = openRenameBox (dialog);
              typeThrough (*rig.editor, typedName);
              return *box.box;
          },
          "Cancel", "OK",
          [&]() -> juce::String
          {
              auto* dialog = content().writeDialog.get();

              if (dialog == nullptr || dialog->renamePanel != nullptr)
                  return {};

              return dialog->display->line1 == typedName ? "OK" : dialog->display->line1 == nameBefore ? "Cancel" : "neither";
          },
          closeWriteDialog },
        { "the transfer dialog", [&]() -> juce::Component&
          {
              content().showTransferDialog (true, TransferDirection::receive);
              return *transfer();
          },
          "Programs", {},
          [&]() -> juce::String { return transfer() != nullptr && transfer()->transferPanel != nullptr ? "Programs" : ""; },
          closeTransferDialog },
        { "the range asked for", [&]() -> juce::Component&
          {
              content().showTransferDialog (true, TransferDirection::receive);
              transfer()->buttons[1]->notifyListeners();   // Programs
              rig.instrument.clearReceived();
              return *transfer()->transferPanel;
          },
          "CANCEL", "START",
          [&]() -> juce::String
          {
              if (heardSomething())
                  return "START";

              auto* dialog = transfer();
              return dialog != nullptr && (dialog->transferPanel == nullptr || dialog->isTimerRunning()) ? "CANCEL" : "";
          },
          closeTransferDialog },
    };

    for (const auto& c : cases)
        expectReturnAnswersAsTheButtonWithTheKeyboard (keys, c);
}

namespace
{
    // The user at a question box the program waits on: once the box is up
    // and has the display's keyboard, which it takes itself, Tab until the
    // button of the caption has the keyboard (where one is named), then the
    // last key. Each button Tab reaches is looked at: it must show at a
    // glance that it has the keyboard. A box that never takes the keyboard is
    // closed as a user gives up on it.
    class UserAtTheQuestion : private juce::Timer
    {
    public:
        UserAtTheQuestion (juce::String caption, int lastKey) : tabbedTo (std::move (caption)), key (lastKey)
        {
            startTimer (10);
        }

        ~UserAtTheQuestion() override { stopTimer(); }

        bool tookTheKeyboard = false, reached = false;
        juce::StringArray unmarked;   // buttons that showed no mark of the keyboard

    private:
        void timerCallback() override
        {
            auto* box = juce::Component::getCurrentlyModalComponent();
            auto* window = box != nullptr && box->isShowing() ? box->getPeer() : nullptr;

            if (window == nullptr)
                return;

            if (! window->isFocused() || ! box->hasKeyboardFocus (true))
            {
                if (juce::Time::getMillisecondCounter() - started > (juce::uint32) waitMs)
                {
                    stopTimer();
                    box->exitModalState (0);
                }

                return;
            }

            stopTimer();
            tookTheKeyboard = true;
            std::map<juce::Component*, juce::Image> looksWithoutTheKeyboard;

            for (auto* child : box->getChildren())
                if (child->getWantsKeyboardFocus() && child != focused())
                    looksWithoutTheKeyboard[child] = looksOf (*child);

            for (int step = 0; step < 6 && tabbedTo.isNotEmpty() && captionOf (focused()) != tabbedTo; ++step)
            {
                window->handleKeyPress (juce::KeyPress (juce::KeyPress::tabKey));

                if (auto it = looksWithoutTheKeyboard.find (focused());
                    it != looksWithoutTheKeyboard.end() && ! visiblyDiffers (it->second, looksOf (*focused())))
                    unmarked.addIfNotAlreadyThere (captionOf (focused()));
            }

            reached = tabbedTo.isEmpty() || captionOf (focused()) == tabbedTo;
            window->handleKeyPress (juce::KeyPress (key));
        }

        const juce::String tabbedTo;
        const int key;
        const juce::uint32 started = juce::Time::getMillisecondCounter();
    };
}

// The question before the Standalone ends and the one before a file is
// replaced, each over the editor that had the keyboard, where a window
// manager puts windows on the screen a moment after they are shown: the box
// takes the display's keyboard once it is there, Tab shows which button has
// it, Return presses that button and otherwise the default one (KEEP OPEN,
// which changes nothing; Replace, as asked for), and Escape the first answer.
TEST_F (EditorDialogsOnScreen, TheQuestionBoxesTakeTheKeyboardAndReturnPressesTheButtonWithIt)
{
    const SlowWindowManager windowManager;
    ASSERT_TRUE (windowManager.available()) << "the display has a window manager of its own";

    const auto tooLong = juce::File::getSpecialLocation (juce::File::tempDirectory)
                             .getChildFile ("Tour " + juce::String::repeatedString ("a", 230) + " last.zt6arrlib");
    const auto beforeTheEnd = []
    {
        return QuestionBoxService::standard().goesOn ({ "Library changes in no file", "1 change to the library is in no file.",
                                                        "KEEP OPEN", "END ANYWAY" });
    };
    const auto beforeAReplace = [&tooLong] { return FileChooserService::standard().confirmReplace (tooLong); };

    struct Case
    {
        const char* what;
        std::function<bool()> ask;
        juce::String tabbedTo;
        int key;
        bool goesOn;
    };

    const Case cases[] {
        { "the end, Return",                  beforeTheEnd,   {},           juce::KeyPress::returnKey, false },
        { "the end, END ANYWAY, Return",      beforeTheEnd,   "END ANYWAY", juce::KeyPress::returnKey, true },
        { "the end, END ANYWAY, Escape",      beforeTheEnd,   "END ANYWAY", juce::KeyPress::escapeKey, false },
        { "a replace, Return",                beforeAReplace, {},           juce::KeyPress::returnKey, true },
        { "a replace, Cancel, Return",        beforeAReplace, "Cancel",     juce::KeyPress::returnKey, false },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (windowTakesTheKeyboard (*rig.editor)) << c.what;
        UserAtTheQuestion user (c.tabbedTo, c.key);
        const bool wentOn = c.ask();

        ASSERT_TRUE (user.tookTheKeyboard) << c.what << ": the box did not take the display's keyboard";
        EXPECT_TRUE (user.reached) << c.what << ": Tab never reached " << c.tabbedTo;
        EXPECT_EQ (user.unmarked.joinIntoString (", "), "") << c.what << ": buttons that showed no mark of the keyboard";
        EXPECT_EQ (wentOn, c.goesOn) << c.what;
    }
}
