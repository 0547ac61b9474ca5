// The name dialogs on a window of their own on the display, typed into
// through the window as the keyboard types: each field takes the keyboard as
// its dialog opens, with the proposed name selected so that typing replaces
// it; Return confirms and Escape cancels. Needs a display: run under xvfb-run.
#include <gtest/gtest.h>

#include "arrangements/BankPageRig.h"
#include "arrangements/LibraryPageRig.h"
#include "objects/ObjectTypeCode.h"
#include "pages/WriteSnd.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/ShownOnScreen.h"

namespace
{
    // The window has the focus, as it has once the user clicked into it.
    bool windowHasTheKeyboard (juce::Component& shown)
    {
        const bool focused = pumpMessagesUntil ([&shown]
        {
            auto* window = shown.getPeer();

            if (window == nullptr)
                return false;

            window->grabFocus();
            return window->isFocused();
        }, 5000);

        return focused && pumpMessagesPostedSoFar (5000);
    }

    // Keys as the window hands them on: to the component with the focus.
    void typeKeys (juce::Component& shown, const juce::String& text)
    {
        for (const auto c : text)
            shown.getPeer()->handleKeyPress (juce::KeyPress ((int) c, {}, c));
    }

    void pressKey (juce::Component& shown, int keyCode)
    {
        shown.getPeer()->handleKeyPress (juce::KeyPress (keyCode));
    }

    void expectFocusedWithAllSelected (const char* what, juce::TextEditor& field)
    {
        EXPECT_TRUE (field.hasKeyboardFocus (false)) << what;
        EXPECT_GT (field.getTotalNumChars(), 0) << what;
        EXPECT_EQ (field.getHighlightedRegion(), juce::Range<int> (0, field.getTotalNumChars())) << what;
    }

    constexpr auto typedName = "Gig 7";

    // Opens the question, types a name, and answers with the key: Escape
    // leaves the name as it was, Return keeps the typed one.
    void expectNameDialogTakesTheKeyboard (const char* what, ArrangementPage& page, const std::function<void()>& ask,
                                           const std::function<juce::String()>& nameNow)
    {
        const ShownOnScreen shown (page);
        ASSERT_TRUE (windowHasTheKeyboard (page)) << what;
        const auto before = nameNow();

        for (const int key : { juce::KeyPress::escapeKey, juce::KeyPress::returnKey })
        {
            ask();
            ASSERT_NE (page.dialog, nullptr) << what;
            auto& field = page.dialog->textField;
            expectFocusedWithAllSelected (what, field);

            typeKeys (page, typedName);
            EXPECT_EQ (field.getText(), typedName) << what << ": typing replaces the proposed name";

            pressKey (page, key);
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
    ASSERT_TRUE (windowHasTheKeyboard (window));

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

        typeKeys (window, typedName);
        EXPECT_EQ (field.getText(), typedName);

        pressKey (window, key);
        EXPECT_TRUE (pumpMessagesUntil ([&dialog] { return dialog.renamePanel == nullptr; }, 5000));
        EXPECT_FALSE (dialog.renameOpen);
        EXPECT_EQ (dialog.display->line1, key == juce::KeyPress::escapeKey ? before : juce::String (typedName));
    }
}
