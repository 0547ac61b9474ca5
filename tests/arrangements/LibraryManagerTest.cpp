/*
 * Tests the library manager's content component, built straight on a processor rig with no window
 * around it: which page it opens on, how the header tabs swap pages, how Done and the close
 * control raise an event, its own key player, and the header's drag cursor. The fixture sizes and
 * shows the content before any test runs, so the layout bounds checked below follow from 900 by
 * 620. pressTab goes through the content's buttons by id, so a test can swap pages without knowing
 * where a tab sits.
 */
#include <gtest/gtest.h>

#include "arrangements/Lib_Manager_Comp.h"
#include "arrangements/LibraryFile.h"
#include "support/ChangeCounter.h"
#include "support/MouseDriver.h"
#include "support/ProcessorRig.h"

namespace
{
    // The window's content alone, without a window, at its opened size.
    class LibraryManagerTest : public ::testing::Test
    {
    protected:
        // Every bounds check below assumes this size; the page rectangle of 900 by 528 at y 50
        // follows from it.
        LibraryManagerTest()
        {
            content.setSize (900, 620);
            content.setVisible (true);
        }

        // Presses each button whose id matches at (10, 10), a point inside its 100 by 34 bounds;
        // an id no button has presses nothing.
        void pressTab (int id)
        {
            for (auto* button : content.buttons)
                if (button->id == id)
                    MouseDriver (*button).press (10, 10);
        }

        // Declared before content, so members are built in this order and the processor exists
        // when content takes it.
        ProcessorRig rig;
        Lib_Manager_Comp content { *rig.processor };
    };
}

TEST_F (LibraryManagerTest, OpensOnTheBankPageWithItsHeaderTabsAndDone)
{
    EXPECT_EQ (content.window, nullptr);
    ASSERT_NE (content.bankPage, nullptr);
    EXPECT_EQ (content.libraryPage, nullptr);
    EXPECT_EQ (content.pageName, "PRESET BANK");
    EXPECT_EQ (content.bankPage->getBounds(), juce::Rectangle<int> (0, 50, 900, 528));
    EXPECT_EQ (content.bankPage->getParentComponent(), &content);

    // buttons[0] is Done at the lower right, the only one of the three in the footer; buttons[1]
    // and buttons[2] are the tabs in the header row.
    EXPECT_EQ (content.buttons[0]->id, 1201);
    EXPECT_EQ (content.buttons[0]->getBounds(), juce::Rectangle<int> (780, 580, 100, 34));
    EXPECT_EQ (content.buttons[1]->getBounds(), juce::Rectangle<int> (20, 22, 100, 34));
    EXPECT_EQ (content.buttons[2]->getBounds(), juce::Rectangle<int> (130, 22, 100, 34));
    EXPECT_EQ (content.tools.getBounds(), juce::Rectangle<int> (2, 3, 54, 22));
    EXPECT_TRUE (content.tools.showsCloseOnly());
    EXPECT_EQ (content.keyPlayer.getBounds(), juce::Rectangle<int> (100, 4, 200, 20));
    EXPECT_EQ (content.keyPlayer.backgroundColour.getARGB(), 0x000a0a0au);
    EXPECT_TRUE (content.keyPlayer.isVisible());
}

TEST_F (LibraryManagerTest, TheLibraryTabKeepsItsPageUntilTheBankTabIsPressed)
{
    pressTab (1217);
    ASSERT_NE (content.libraryPage, nullptr);
    EXPECT_EQ (content.bankPage, nullptr);
    EXPECT_EQ (content.pageName, "LIBRARY");
    EXPECT_EQ (content.libraryPage->getBounds(), juce::Rectangle<int> (0, 50, 900, 528));

    auto* page = content.libraryPage.get();
    // A click at y 44 in the list selects entry 1; the same press on the same tab below must keep
    // that selection.
    MouseDriver (*page->list).click (100, 44);
    EXPECT_EQ (page->list->selectedEntry, 1);

    pressTab (1217);
    EXPECT_EQ (content.libraryPage.get(), page);
    EXPECT_EQ (page->list->selectedEntry, 1);

    // The file is shown absent first, so its absence after the bank tab proves that leaving an
    // unchanged page writes nothing.
    ASSERT_FALSE (getLibraryFile().exists());
    pressTab (1218);
    EXPECT_EQ (content.libraryPage, nullptr);
    EXPECT_NE (content.bankPage, nullptr);
    EXPECT_EQ (content.pageName, "PRESET BANK");
    EXPECT_FALSE (getLibraryFile().exists()) << "the library page changed nothing, so wrote nothing";

    pressTab (1217);
    ASSERT_NE (content.libraryPage, nullptr);
    // A selection of -1 shows a fresh page, not the one kept before.
    EXPECT_EQ (content.libraryPage->list->selectedEntry, -1) << "built anew";
}

TEST_F (LibraryManagerTest, DoneAndTheCloseControlAskTheEditorToCloseTheWindow)
{
    ChangeCounter changes (content);

    for (int way = 0; way < 2; ++way)
    {
        // Reset on each way, so each check sees only the event that way raised.
        content.eventCode = 0;

        if (way == 0)
            MouseDriver (*content.buttons[0]).press (10, 10);
        else
            MouseDriver (content.tools).click (5, 5);

        EXPECT_EQ (content.eventCode, 1113) << way;
        // The checks expect arrived() to count only what came since its last call: one per way,
        // then none.
        EXPECT_EQ (changes.arrived(), 1) << way;
    }

    // With no window these calls send no change message.
    content.winToolClicked (121);
    content.winToolClicked (120);
    EXPECT_EQ (changes.arrived(), 0) << "without a window there is nothing to resize";
}

TEST_F (LibraryManagerTest, ItsOwnKeyPlayerPlaysOnTheCurrentChannel)
{
    rig.instrument.clearReceived();
    EXPECT_TRUE (content.keyPlayer.keyPressed (juce::KeyPress ('z')));
    // The key press sends exactly one three-byte note message on the rig's controller and nothing
    // else.
    EXPECT_EQ (rig.receivedBytes(), (std::vector<std::vector<int>> { { 0x90, 0x24, 0x64 } }));
    EXPECT_EQ (content.keyPlayer.midi, &rig.controller());
}

TEST_F (LibraryManagerTest, TheHeaderShowsTheMoveCursorWhereItDragsTheWindow)
{
    MouseDriver mouse (content);
    // The header's drag area ends between rows 19 and 20: the move cursor shows at y 19 and the
    // normal one at y 20.
    content.mouseMove (MouseDriver::eventOn (content, { 300, 19 }, { 300, 19 }, {}));
    EXPECT_EQ (content.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::UpDownLeftRightResizeCursor));
    content.mouseMove (MouseDriver::eventOn (content, { 300, 20 }, { 300, 20 }, {}));
    EXPECT_EQ (content.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::NormalCursor));

    mouse.press (300, 19);
    EXPECT_TRUE (content.dragging);
    mouse.drag (340, 60);   // no window: nothing to move, nothing breaks
    // A press below the header ends the drag started at y 19.
    mouse.press (300, 20);
    EXPECT_FALSE (content.dragging);
}
