#pragma once

// The library manager window and the editor, each on the display with the
// keyboard, and the keys typed through their windows as the keyboard types
// them: what the tests of keys in dialogs share. Needs a display and its
// keyboard focus: run under xvfb-run, alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>

#include "arrangements/LibClass.h"
#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/Lib_Manager_Win.h"
#include "arrangements/Plugin_Bank.h"
#include "pages/WriteSnd.h"
#include "support/EditorRig.h"
#include "support/HeldKeys.h"
#include "support/LooksAlike.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"
#include "support/ShownOnScreen.h"
#include "support/WindowKeys.h"

namespace DialogsOnScreen
{
    constexpr int waitMs = 5000;
    constexpr auto typedName = "Gig 7";

    inline juce::Component* focused() { return juce::Component::getCurrentlyFocusedComponent(); }

    inline bool rests (juce::Component& dialog)
    {
        return focused() == &dialog || dialog.isParentOf (focused());
    }

    inline juce::String nameOf (juce::Component* c)
    {
        if (c == nullptr)
            return "nothing";

        if (auto* button = dynamic_cast<StsBut*> (c))
            return "the button " + button->caption;

        if (auto* button = dynamic_cast<LibBut*> (c))
            return "the button " + button->caption;

        return juce::String (typeid (*c).name());
    }

    // The caption of the button that has the keyboard; empty where none has.
    inline juce::String captionOf (juce::Component* c)
    {
        if (auto* button = dynamic_cast<StsBut*> (c))
            return button->caption;

        if (auto* button = dynamic_cast<LibBut*> (c))
            return button->caption;

        if (auto* button = dynamic_cast<juce::Button*> (c))
            return button->getButtonText();

        return {};
    }

    inline juce::Image looksOf (juce::Component& c)
    {
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    // A window on the display whose keys the test types, and what the
    // instrument heard meanwhile.
    struct KeysInto
    {
        EditorRig& rig;
        juce::Component* window = nullptr;
        HeldKeys keys;

        // A key pressed and let go, held meanwhile as the keyboard holds it.
        void tap (int key)
        {
            auto& peer = *window->getPeer();
            keys.hold (key);
            peer.handleKeyPress (juce::KeyPress (key, {}, (juce::juce_wchar) key));
            peer.handleKeyUpOrDown (true);
            keys.release (key);
            peer.handleKeyUpOrDown (false);
        }

        void tab (bool backwards = false)
        {
            pressThrough (*window, juce::KeyPress::tabKey, backwards ? juce::ModifierKeys::shiftModifier : juce::ModifierKeys());
        }

        // Tab until the button of that caption has the keyboard; false where
        // Tab went round without reaching it.
        bool tabTo (const juce::String& caption)
        {
            for (int step = 0; step < 20 && captionOf (focused()) != caption; ++step)
                tab();

            return captionOf (focused()) == caption;
        }

        // A note key typed: nothing reaches the instrument.
        void expectZPlaysNothing (const juce::String& where)
        {
            rig.instrument.clearReceived();
            tap ('z');
            pumpMessagesPostedSoFar (waitMs);

            for (const auto& message : rig.instrument.receivedBytes())
                EXPECT_FALSE (! message.empty() && (message[0] & 0xf0) == 0x90) << where << ": Z played a note";
        }

        // Tab and shift-Tab go round the dialog, each stop inside it; the
        // stops met are the ones named and no others (nothing that shows no
        // mark and takes no key), each button looks otherwise while it has
        // the keyboard, and the round comes back to where it began.
        void expectTabGoesRound (const juce::String& what, juce::Component& dialog, const std::vector<juce::Component*>& stops)
        {
            ASSERT_TRUE (rests (dialog)) << what << ": " << nameOf (focused());

            if (focused() == &dialog)
                tab();

            std::map<juce::Component*, juce::Image> looksWithoutTheKeyboard;

            for (auto* stop : stops)
                if (stop != focused())
                    looksWithoutTheKeyboard[stop] = looksOf (*stop);

            for (const bool backwards : { false, true })
            {
                auto* const start = focused();
                std::set<juce::Component*> met;

                for (int step = 0; step < 30 && (step == 0 || focused() != start); ++step)
                {
                    auto* const before = focused();
                    tab (backwards);
                    auto* const now = focused();
                    ASSERT_TRUE (rests (dialog)) << what << ": Tab left the dialog for " << nameOf (now);
                    ASSERT_NE (now, before) << what << ": Tab did not move from " << nameOf (now);
                    EXPECT_TRUE (std::find (stops.begin(), stops.end(), now) != stops.end())
                        << what << ": Tab rested on " << nameOf (now) << ", which is none of the dialog's boxes and buttons";
                    met.insert (now);

                    const bool isButton = dynamic_cast<StsBut*> (now) != nullptr || dynamic_cast<LibBut*> (now) != nullptr;

                    if (isButton && looksWithoutTheKeyboard.count (now) != 0)
                        EXPECT_FALSE (looksAlike (looksWithoutTheKeyboard[now], looksOf (*now)))
                            << what << ": " << nameOf (now) << " shows no mark of the keyboard";
                }

                EXPECT_EQ (focused(), start) << what << ": the round did not come back";

                for (auto* stop : stops)
                    EXPECT_EQ (met.count (stop), 1u) << what << ": Tab never reached " << nameOf (stop);
            }
        }
    };

    // The library manager window on the display with the keyboard, its pages' questions asked.
    class ManagerDialogsOnScreen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (rig.settleOpening());
            rig.content().openLibraryManager();
            ASSERT_NE (manager(), nullptr);
            ASSERT_TRUE (pumpMessagesUntil ([this] { return manager()->isShowing(); }, waitMs));
            ASSERT_TRUE (windowTakesTheKeyboard (*manager()));
            keys.window = manager();
        }

        void TearDown() override { rig.content().closeLibraryManager(); }

        Lib_Manager_Win* manager() { return rig.content().libraryManager.get(); }
        Lib_Manager_Comp& content() { return *manager()->content; }

        ArrangementPage& page (bool library)
        {
            if (library)
            {
                content().showLibraryPage();
                return *content().libraryPage;
            }

            content().showBankPage();
            return *content().bankPage;
        }

        ArrangementList& list (bool library)
        {
            if (library)
                return *content().libraryPage->list;

            return *content().bankPage->list;
        }

        // The page's question asked as a press of its button, the row picked
        // first: its name field, or where it has none the dialog, has the keyboard.
        TextInputCont& ask (bool library, int command, int row)
        {
            auto& shown = page (library);

            if (row >= 0)
            {
                MouseDriver (list (library)).click (100, row * list (library).rowHeight + 10);
                list (library).dispatchPendingMessages();
            }

            shown.button (command)->notifyListeners();
            auto& dialog = *shown.dialog;
            EXPECT_TRUE (dialog.isVisible());
            auto& takesTheKeys = dialog.textField.isVisible() ? static_cast<juce::Component&> (dialog.textField) : dialog;
            EXPECT_TRUE (pumpMessagesUntil ([&takesTheKeys] { return takesTheKeys.hasKeyboardFocus (false); }, waitMs));
            pumpMessagesPostedSoFar (waitMs);
            return dialog;
        }

        EditorRig rig;
        KeysInto keys { rig };
    };

    // The editor on the display with the keyboard.
    class EditorDialogsOnScreen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            ASSERT_TRUE (rig.settleOpening());
            ASSERT_TRUE (windowTakesTheKeyboard (*rig.editor));
        }

        MainComp& content() { return rig.content(); }

        WriteSnd& openWriteDialog()
        {
            content().showWriteDialog (true, PageObjectType::program, 0, 1, WriteSnd::writeByName);
            return *content().writeDialog;
        }

        RenamePanel& openRenameBox (WriteSnd& dialog)
        {
            MouseDriver (*dialog.buttons[2]).click (10, 18);   // RENAME
            EXPECT_NE (dialog.renamePanel, nullptr);
            auto& box = *dialog.renamePanel;
            EXPECT_TRUE (pumpMessagesUntil ([&box] { return box.editor->hasKeyboardFocus (false); }, waitMs));
            pumpMessagesPostedSoFar (waitMs);
            return box;
        }

        EditorRig rig;
        ShownOnScreen shown { *rig.editor };
        KeysInto keys { rig, rig.editor.get() };
    };
}
