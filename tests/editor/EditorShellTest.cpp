/*
 * Tests the editor's outer layout at the default 1028 x 730 size and after resizes: app bar,
 * footer, side strips, logo area and keyboard. They also check the about box, which only an
 * instance's first window shows, the KEYS tab's toggle, the size settings a resize writes, and
 * that closing the editor leaves the controller's listener list.
 */
#include <gtest/gtest.h>

#include "core/SettingsList.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"

namespace
{
    using Rect = juce::Rectangle<int>;
}

TEST (EditorShell, TheFirstWindowOfAnInstanceOpensUnderTheAboutBoxForTwoSeconds)
{
    // Opening::first makes this the instance's first window, the only case that gets the about
    // box.
    EditorRig rig (EditorRig::Opening::first);
    auto& content = rig.content();

    EXPECT_EQ (content.appBar->getBounds(), Rect (16, 0, 1028, 64));
    EXPECT_EQ (content.footer->getBounds(), Rect (16, 706, 996, 20));
    EXPECT_EQ (content.footer->keyPlayer->getBounds(), Rect (400, 0, 200, 20));
    EXPECT_TRUE (content.footer->keyPlayer->getWantsKeyboardFocus());

    ASSERT_NE (content.aboutBox, nullptr);
    EXPECT_EQ (content.aboutBox->getBounds(), Rect (0, 0, 1028, 730));
    EXPECT_TRUE (content.aboutBox->isAlwaysOnTop());
    EXPECT_TRUE (content.aboutBox->isCurrentlyModal());
    EXPECT_TRUE (content.aboutBox->timerRunning);
    // The box closes itself through a 2000 ms timer while holding the window modally.
    EXPECT_EQ (content.aboutBox->getTimerInterval(), 2000);
    EXPECT_TRUE (rig.controller().splashShown);

    EXPECT_FALSE (content.keyboard->isVisible());
    EXPECT_EQ (content.keyboard->getBounds(), Rect (16, 534, 996, 172));
    // The side strips keep empty bounds until the box goes away.
    EXPECT_TRUE (content.leftSide->getBounds().isEmpty()) << "the strips wait for the box to close";

    // Fires the timer at once instead of waiting two seconds; the box is removed through the
    // message loop, so messages are pumped until it is null, for at most 5000 ms.
    content.aboutBox->timerCallback();
    ASSERT_TRUE (pumpMessagesUntil ([&] { return content.aboutBox == nullptr; }, 5000));
    EXPECT_FALSE (content.aboutOpen);
    EXPECT_EQ (content.leftSide->getBounds(), Rect (0, 0, 16, 730));
    EXPECT_EQ (content.rightSide->getBounds(), Rect (1012, 0, 16, 730));
    EXPECT_TRUE (content.rightSide->isAlwaysOnTop());
    EXPECT_FALSE (content.leftSide->isAlwaysOnTop());
}

TEST (EditorShell, ALaterWindowOfTheSameInstanceHasNoAboutBox)
{
    EditorRig rig (EditorRig::Opening::first);
    // A second editor made from the same processor finds the splash already shown.
    rig.editor.reset (rig.processor->createEditor());

    EXPECT_EQ (rig.content().aboutBox, nullptr);
    EXPECT_FALSE (rig.content().aboutOpen);
}

TEST (EditorShell, TheBarsWindowToolsNeverShow)
{
    EditorRig rig;
    auto& tools = *rig.content().appBar->windowTools;

    EXPECT_FALSE (tools.isVisible());
    EXPECT_EQ (tools.getBounds(), Rect (2, 1, 54, 22));
}

TEST (EditorShell, TheLogoStandsRightOfTheTabsOrIsLeftOutOfANarrowWindow)
{
    // The logo is 225 wide and ends 36 from the right edge, so it starts at width - 261: 767 at
    // 1028 and 683 at 944; at 943 or less it is left out.
    EXPECT_EQ (MainComp::logoArea (1028), Rect (767, 23, 225, 24));
    EXPECT_EQ (MainComp::logoArea (944), Rect (683, 23, 225, 24));   // just clear of the ABOUT tab
    EXPECT_TRUE (MainComp::logoArea (943).isEmpty());
    EXPECT_TRUE (MainComp::logoArea (452).isEmpty());
}

TEST (EditorShell, AResizeStoresTheSizeAndMovesTheFooterStripsAndShownKeyboard)
{
    EditorRig rig;
    rig.content().showPanel (105, true, 0, 0, 0);
    // Resizing the editor writes both dimensions to the settings as text and relays out the shell.
    rig.editor->setSize (1100, 800);

    const auto& settings = rig.controller().settings;
    EXPECT_EQ (settings[SettingsIndex::editorWidth], "1100");
    EXPECT_EQ (settings[SettingsIndex::editorHeight], "800");
    // The footer keeps 4 pixels below it, so it sits at 800 - 24 = 776, and the 172-high keyboard
    // sits just above it at 604.
    EXPECT_EQ (rig.content().footer->getBounds(), Rect (16, 776, 1068, 20));
    EXPECT_EQ (rig.content().appBar->getBounds(), Rect (16, 0, 1100, 64));
    EXPECT_EQ (rig.content().rightSide->getBounds(), Rect (1084, 0, 16, 800));
    EXPECT_EQ (rig.content().keyboard->getBounds(), Rect (16, 604, 1068, 172));   // on the footer
}

TEST (EditorShell, WithTheAboutBoxOpenAResizeLeavesTheStripsWhereTheyWere)
{
    EditorRig rig;
    rig.content().showPanel (102, true, 0, 0, 0);
    rig.editor->setSize (1100, 800);

    // The right strip keeps its 730-high place at x 1012, yet the new width is still stored.
    EXPECT_EQ (rig.content().rightSide->getBounds(), Rect (1012, 0, 16, 730));
    EXPECT_EQ (rig.controller().settings[SettingsIndex::editorWidth], "1100");
}

TEST (EditorShell, KeysShowsTheKeyboardAtTheBottomAndAgainHidesIt)
{
    EditorRig rig;
    auto& content = rig.content();
    // Notifies the KEYS tab's listeners and dispatches the bar's messages so the toggle takes
    // effect before the checks.
    const auto pressKeys = [&]
    {
        content.appBar->tabs[AppBar::keysTab]->notifyListeners();
        content.appBar->dispatchPendingMessages();
    };

    pressKeys();
    EXPECT_TRUE (rig.controller().keyboardShown);
    EXPECT_TRUE (content.keyboard->isVisible());
    EXPECT_EQ (content.keyboard->getBounds(), Rect (16, 534, 996, 172));
    EXPECT_TRUE (content.keyboard->isAlwaysOnTop());
    EXPECT_EQ (content.keyboard->modWheel->getParentComponent(), content.keyboard.get());
    // The wheels are children of the keyboard, so their bounds are relative to it.
    EXPECT_EQ (content.keyboard->modWheel->getBounds(), Rect (136, 45, 31, 112));
    EXPECT_EQ (content.keyboard->pitchWheel->getBounds(), Rect (86, 45, 31, 112));

    pressKeys();
    EXPECT_FALSE (rig.controller().keyboardShown);
    EXPECT_FALSE (content.keyboard->isVisible());
}

TEST (EditorShell, AWindowOpenedWhileTheKeyboardIsUpShowsIt)
{
    EditorRig rig;
    rig.content().showPanel (105, true, 0, 0, 0);
    // The new editor reads the controller's keyboardShown and shows the keyboard at the 1028 x 730
    // place, y 534.
    rig.editor.reset (rig.processor->createEditor());

    EXPECT_TRUE (rig.content().keyboard->isVisible());
    EXPECT_EQ (rig.content().keyboard->getY(), 534);
}

TEST (EditorShell, TheContentsOwnSizingBeforeItsFrameIsBuiltWritesNoSettings)
{
    ProcessorRig rig;
    auto& settings = rig.controller().settings;
    settings.set (SettingsIndex::editorWidth, "1");
    settings.set (SettingsIndex::editorHeight, "2");

    // A MainComp built without an editor sizes itself to 1028 x 730 but must not overwrite the
    // stored "1" and "2".
    MainComp content (*rig.processor);

    EXPECT_EQ (content.getBounds(), Rect (0, 0, 1028, 730));
    EXPECT_EQ (settings[SettingsIndex::editorWidth], "1");
    EXPECT_EQ (settings[SettingsIndex::editorHeight], "2");
}

TEST (EditorShell, ClosingTheWindowLeavesTheControllersListenersFirst)
{
    EditorRig rig;
    auto* content = &rig.content();
    // The content registers itself with the controller when built.
    ASSERT_TRUE (rig.controller().listeners.contains (content));

    // Destroying the editor must remove the content from the listener list.
    rig.editor.reset();

    EXPECT_TRUE (rig.controller().listeners.isEmpty());
    // A GUI event posted after the close must be pumped through within 5000 ms with no listener
    // left to receive it.
    rig.controller().postGuiEvent (0x04000000);   // wakes nobody
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000));
}
