// The computer keyboard plays the instrument wherever the user has been in the
// editor, as long as its window has the keyboard and no text box takes the
// typing: keys typed through the window (as the window system hands them on)
// reach the footer's player after clicks in lists and pages, with the program
// browser open, over the About box at start-up and after dialogs and the bank
// window have closed. Needs a display and its keyboard focus: run under
// xvfb-run, alone.
#include <gtest/gtest.h>

#include <optional>

#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/Lib_Manager_Win.h"
#include "arrangements/Plugin_Bank.h"
#include "arrangements/Plugin_File.h"
#include "editor/AppBar.h"
#include "editor/EditorCode.h"
#include "kit/RenameCnt.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"
#include "pages/PrgSelClass.h"
#include "pages/ProgPanel.h"
#include "pages/StpSelClass.h"
#include "pages/WriteSnd.h"
#include "support/EditorRig.h"
#include "support/HeldKeys.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"
#include "support/PeerMouse.h"
#include "support/ShownOnScreen.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    constexpr int waitMs = 5000;
    constexpr int channel = 3;           // the current channel the keys play on
    constexpr int keyZNote = 36;         // Z at the player's first octave

    // What a window system puts around the plug-in's editor (the Standalone's
    // window, a host's frame): a component of its own that wants the keyboard.
    class WindowFrame : public juce::Component
    {
    public:
        explicit WindowFrame (juce::Component& editor)
        {
            setWantsKeyboardFocus (true);
            addAndMakeVisible (editor);
            setSize (editor.getWidth(), editor.getHeight());
        }
    };

    // The window has the focus, as it has once the user clicked into it,
    // and whatever its taking set going has run.
    bool takesTheKeyboard (juce::Component& window)
    {
        return pumpMessagesUntil ([&window]
        {
            window.getPeer()->grabFocus();
            return window.getPeer()->isFocused();
        }, waitMs) && pumpMessagesPostedSoFar (waitMs);
    }

    // An editor in a frame of its own on the display.
    struct EditorOnScreen
    {
        explicit EditorOnScreen (EditorRig::Opening opening) : rig (opening) {}

        EditorRig rig;
        WindowFrame frame { *rig.editor };
        ShownOnScreen shown { frame };
        HeldKeys keys;

        MainComp& content() { return rig.content(); }
        juce::ComponentPeer& peer() { return *frame.getPeer(); }

        bool windowHasTheKeyboard() { return takesTheKeyboard (frame); }

        // A key pressed and let go, as the window system reports it to a
        // window, the editor's by default.
        void tap (int key, juce::ComponentPeer* window = nullptr)
        {
            auto& through = window != nullptr ? *window : peer();
            keys.hold (key);
            through.handleKeyPress (juce::KeyPress (key, {}, (juce::juce_wchar) key));
            through.handleKeyUpOrDown (true);
            keys.release (key);
            through.handleKeyUpOrDown (false);
        }

        // A click of the real mouse on a point of a component in a window (the
        // editor's by default), the component's centre by default.
        void clickOn (juce::Component& target, std::optional<juce::Point<int>> point = {}, juce::Component* window = nullptr)
        {
            auto& in = window != nullptr ? *window : frame;
            const auto at = in.getLocalPoint (&target, point.value_or (target.getLocalBounds().getCentre()));
            PeerMouse mouse (in);
            mouse.press (at);
            mouse.release (at);
            pumpMessagesPostedSoFar (waitMs);
        }

        void pressTab (int tab)
        {
            content().appBar->tabs[tab]->notifyListeners();
            content().appBar->dispatchPendingMessages();
            pumpMessagesPostedSoFar (waitMs);
        }

        // What the instrument heard since the last look.
        Messages heard()
        {
            auto bytes = rig.instrument.receivedBytes();
            rig.instrument.clearReceived();
            return bytes;
        }

        // Z played C on the current channel, and its release stopped it.
        void expectZPlays (const std::string& where, juce::ComponentPeer* window = nullptr)
        {
            heard();
            tap ('z', window);
            const Messages played { { 0x90 | (channel - 1), keyZNote, 100 }, { 0x80 | (channel - 1), keyZNote, 0 } };
            EXPECT_EQ (heard(), played) << where;
        }
    };

    class PlayerKeysOnScreen : public ::testing::Test
    {
    protected:
        std::unique_ptr<EditorOnScreen> openEditor (EditorRig::Opening opening = EditorRig::Opening::later)
        {
            auto editor = std::make_unique<EditorOnScreen> (opening);
            EXPECT_TRUE (editor->rig.settleOpening());
            editor->rig.controller().currentChannel = channel;
            EXPECT_TRUE (editor->windowHasTheKeyboard());
            return editor;
        }
    };
}

// The About box holds the window's first seconds, modal; it goes at a click
// or when its time is up, which leaves no component with the focus.
TEST_F (PlayerKeysOnScreen, KeysPlayAtStartUpOverTheAboutBoxAndAfterItCloses)
{
    struct Closing { const char* name; std::function<void (EditorOnScreen&)> close; };

    const Closing closings[] =
    {
        { "a click", [] (EditorOnScreen& e) { e.clickOn (*e.content().aboutBox); } },
        { "its time up", [] (EditorOnScreen& e) { e.content().aboutBox->timerCallback(); } },
    };

    for (const auto& closing : closings)
    {
        auto editor = openEditor (EditorRig::Opening::first);
        auto& content = editor->content();
        ASSERT_TRUE (content.aboutOpen);

        editor->expectZPlays ("over the About box");

        closing.close (*editor);
        ASSERT_TRUE (pumpMessagesUntil ([&content] { return content.aboutBox == nullptr; }, waitMs)) << closing.name;
        pumpMessagesPostedSoFar (waitMs);
        editor->expectZPlays (std::string ("after the About box closed at ") + closing.name);
    }
}

// Each user's way through the editor, then Z.
TEST_F (PlayerKeysOnScreen, KeysPlayAfterClicksInListsAndPagesAndWithTheBrowserOpen)
{
    struct Way { const char* name; std::function<void (EditorOnScreen&)> go; };

    const Way ways[] =
    {
        { "the window just opened", [] (EditorOnScreen&) {} },
        { "the window frame took the keyboard", [] (EditorOnScreen& e)
          {
              e.frame.grabKeyboardFocus();
              pumpMessagesPostedSoFar (waitMs);
          } },
        { "a click on the mixer page", [] (EditorOnScreen& e) { e.clickOn (*e.content().mixerPage); } },
        { "a click on the footer", [] (EditorOnScreen& e) { e.clickOn (*e.content().footer); } },
        { "a click in the MULTI page's setup list", [] (EditorOnScreen& e)
          {
              e.pressTab (AppBar::multiTab);
              ASSERT_NE (e.content().setupPage, nullptr);
              e.clickOn (*e.content().setupPage->setupList);
              ASSERT_TRUE (e.content().setupPage->setupList->hasKeyboardFocus (false)) << "the list takes the keyboard";
          } },
        { "a click in the program browser's list", [] (EditorOnScreen& e)
          {
              e.pressTab (AppBar::programTab);
              auto& page = *e.content().programPage;
              MouseDriver (*page.lcd).click (20, 20);
              page.lcd->dispatchPendingMessages();
              ASSERT_TRUE (page.browserOpen);
              e.clickOn (*page.browser->programList);
              ASSERT_TRUE (page.browser->programList->hasKeyboardFocus (false)) << "the list takes the keyboard";
          } },
        { "the program browser opened", [] (EditorOnScreen& e)
          {
              e.pressTab (AppBar::programTab);
              auto& page = *e.content().programPage;
              e.clickOn (*page.lcd, juce::Point<int> (20, 20));
              page.lcd->dispatchPendingMessages();
              ASSERT_TRUE (page.browserOpen);
          } },
    };

    for (const auto& way : ways)
    {
        auto editor = openEditor();
        way.go (*editor);
        editor->expectZPlays (way.name);
    }
}

TEST_F (PlayerKeysOnScreen, KeysPlayAgainAfterADialogOrTheBankWindowCloses)
{
    struct Way { const char* name; std::function<void (EditorOnScreen&)> go; };

    const Way ways[] =
    {
        { "the receive dialog closed", [] (EditorOnScreen& e)
          {
              auto& content = e.content();
              content.showTransferDialog (true, TransferDirection::receive);
              e.clickOn (*content.transferDialog);
              content.transferDialog->buttons.getFirst()->notifyListeners();
              ASSERT_TRUE (pumpMessagesUntil ([&content] { return content.transferDialog == nullptr; }, waitMs));
          } },
        { "the write dialog cancelled", [] (EditorOnScreen& e)
          {
              auto& content = e.content();
              content.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
              e.clickOn (*content.writeDialog);
              for (auto* button : content.writeDialog->buttons)
                  if (button->id == WriteSnd::cancelId)
                      button->notifyListeners();
              ASSERT_TRUE (pumpMessagesUntil ([&content] { return content.writeDialog == nullptr; }, waitMs));
          } },
        { "the bank window closed", [] (EditorOnScreen& e)
          {
              auto& content = e.content();
              content.openLibraryManager();
              ASSERT_NE (content.libraryManager, nullptr);
              ASSERT_TRUE (takesTheKeyboard (*content.libraryManager));
              content.closeLibraryManager();
              ASSERT_TRUE (e.windowHasTheKeyboard()) << "the user clicks back into the editor";
          } },
    };

    for (const auto& way : ways)
    {
        auto editor = openEditor();
        way.go (*editor);
        pumpMessagesPostedSoFar (waitMs);
        editor->expectZPlays (way.name);
    }
}

// A box that takes typing keeps the letters: they play nothing.
TEST_F (PlayerKeysOnScreen, ABoxThatTakesTypingKeepsTheKeys)
{
    auto editor = openEditor();
    auto& content = editor->content();
    content.showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
    auto& dialog = *content.writeDialog;
    MouseDriver (*dialog.buttons[2]).click (10, 18);   // RENAME
    ASSERT_NE (dialog.renamePanel, nullptr);
    auto& box = *dialog.renamePanel->editor;
    ASSERT_TRUE (box.hasKeyboardFocus (false));
    box.setText ({});
    pumpMessagesPostedSoFar (waitMs);
    editor->heard();

    editor->tap ('z');
    EXPECT_EQ (box.getText(), "z");
    EXPECT_EQ (editor->heard(), Messages {});
}

// The bank window has a player of its own: its keys play as soon as the
// window has the keyboard, and after a click in its list.
TEST_F (PlayerKeysOnScreen, KeysPlayInTheBankWindowOnceItHasTheKeyboard)
{
    auto editor = openEditor();
    auto& content = editor->content();
    content.openLibraryManager();
    auto& window = *content.libraryManager;
    ASSERT_TRUE (takesTheKeyboard (window));
    editor->expectZPlays ("the bank window just opened", window.getPeer());

    editor->clickOn (*window.content->bankPage->list, {}, &window);
    editor->expectZPlays ("a click in the bank window's list", window.getPeer());
    content.closeLibraryManager();
}
