/*
 * Tests the scrolling list of the 64 bank arrangements on its own, at the size the bank page gives
 * it. The fixture sets its bounds and row width, paints it once, and drives it with simulated
 * mouse events. A press or drag may post event words to the list's events queue. takeEvents
 * empties that queue and reduces each word to a code and value pair, so a test can check exactly
 * what a gesture posted.
 */
#include <gtest/gtest.h>

#include "arrangements/Plugin_File.h"
#include "kit/KitEvents.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"
#include "support/ProcessorRig.h"

namespace
{
    const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);

    struct Posted
    {
        int code, value;
        bool operator== (const Posted& other) const { return code == other.code && value == other.value; }
    };

    // Every posted word must carry zero index, type and channel, so only its code and value are
    // compared.
    std::vector<Posted> takeEvents (Plugin_File& list)
    {
        std::vector<Posted> posted;
        for (auto word : list.events)
        {
            EXPECT_EQ (KitEventWord::index (word) | KitEventWord::type (word) | KitEventWord::channel (word), 0);
            posted.push_back ({ KitEventWord::code (word), KitEventWord::value (word) });
        }
        list.events.clear();
        return posted;
    }

    // The bank list as the bank page shows it in the 900 x 620 window: 476 pixels high.
    class BankListTest : public ::testing::Test
    {
    protected:
        BankListTest()
        {
            list.listWidth = 302;
            // A height of 476 holds 476 / 34 = 14 rows of 34 pixels.
            list.setBounds (20, 10, 334, 476);
            paintedAlone (list);
        }

        ProcessorRig rig;
        Plugin_File list { *rig.processor };
        MouseDriver mouse { list };
    };
}

TEST_F (BankListTest, ShowsFourteenOfTheSixtyFourArrangementsByTheirNames)
{
    // With 14 rows visible, the top row can go from 0 up to 64 - 14 = 50.
    EXPECT_EQ (list.rowCount, 64);
    EXPECT_EQ (list.visibleRows(), 14);
    EXPECT_EQ (list.maxTop(), 50);
    // Names come back padded with spaces to 24 characters.
    EXPECT_EQ (list.rowName (1), "Hip Hop                 ");

    rig.controller().plugBank.setName (1, "Renamed");
    EXPECT_EQ (list.rowName (1), "Renamed                 ") << "read from the bank at each paint";
}

TEST_F (BankListTest, HeldBelowTheThumbItScrollsAtOnceAndAtEachTickUntilTheLastRowShows)
{
    // With the view at row 0, y 200 lies below the thumb. The press scrolls one row at once and
    // starts a 200 ms timer that scrolls one more row at each tick.
    mouse.press (310, 200);
    EXPECT_EQ (list.topRow, 1);
    EXPECT_TRUE (list.isTimerRunning());
    EXPECT_EQ (list.getTimerInterval(), 200);

    list.timerCallback();
    EXPECT_EQ (list.topRow, 2);

    // 60 more ticks would carry the top row past 50, so it stops at 50.
    for (int tick = 0; tick < 60; ++tick)
        list.timerCallback();
    EXPECT_EQ (list.topRow, 50) << "row 64 is the last shown";

    mouse.release (310, 200);
    EXPECT_FALSE (list.isTimerRunning());
}

TEST_F (BankListTest, APressOnTheStripOverARowsEndScrollsAndSelectsNothing)
{
    mouse.press (280, 200);

    EXPECT_EQ (list.topRow, 1);
    EXPECT_EQ (list.selectedRow, -1);
    EXPECT_EQ (list.selectedEntry, -1);
    EXPECT_TRUE (takeEvents (list).empty());
}

TEST_F (BankListTest, ARightPressSelectsThenAsksForTheMenuOfItsColumn)
{
    struct Case { int x; int menuCode; };

    for (const auto c : { Case { 10, 91 }, Case { 50, 88 }, Case { 100, 91 }, Case { 240, 88 } })
    {
        // y 3 * 34 + 5 = 107 lands in row 3. The list posts code 7 with value 3 to select, then a
        // menu request whose code, 91 or 88, follows the x of the press.
        mouse.withModifiers (rightButton).press (c.x, 3 * 34 + 5);
        EXPECT_EQ (takeEvents (list), (std::vector<Posted> { { 7, 3 }, { c.menuCode, 3 } })) << "x " << c.x;
    }

    // A left press at y 5 selects row 0 and asks for no menu.
    mouse.withModifiers (juce::ModifierKeys::leftButtonModifier).press (100, 5);
    EXPECT_EQ (takeEvents (list), (std::vector<Posted> { { 7, 0 } }));
}

TEST_F (BankListTest, AListTallEnoughForEveryRowIgnoresTheWheelAndTheStrip)
{
    // 64 rows of 34 pixels make 2176, so every row fits and neither the wheel nor the strip
    // scrolls.
    list.setSize (334, 64 * 34);
    paintedAlone (list);

    mouse.wheel (-1.0f);
    mouse.press (310, 2000);
    EXPECT_EQ (list.topRow, 0);
    EXPECT_FALSE (list.isTimerRunning());
}

TEST_F (BankListTest, DraggingASelectionBelowTheListMovesTheViewOneRowPerEvent)
{
    // y 5 * 34 + 5 = 175 selects entry 5. Its events are taken here, so the drags that follow can
    // be shown to post none.
    mouse.press (100, 5 * 34 + 5);
    ASSERT_EQ (list.selectedEntry, 5);
    takeEvents (list);

    for (int event = 1; event <= 3; ++event)
    {
        // Each drag below the 476-pixel height moves the top row down by one, whatever the
        // distance: y 481, 482 and 483 give rows 1, 2 and 3.
        mouse.drag (100, 480 + event);
        EXPECT_EQ (list.topRow, event);
    }

    mouse.drag (100, 300);
    EXPECT_EQ (list.topRow, 3) << "inside the list the view stays";
    // A drag above the top edge moves the view back one row, and the selection stays on entry 5.
    mouse.drag (100, -4);
    EXPECT_EQ (list.topRow, 2);
    EXPECT_EQ (list.selectedEntry, 5);
    EXPECT_EQ (list.scrollPos, 0) << "the thumb stays where it was";
    EXPECT_TRUE (takeEvents (list).empty());
}

TEST_F (BankListTest, LoadingAndSavingClearTheModifiedFlagOnlyWhenTheyWork)
{
    const auto folder = rig.home.home();
    const auto saved = folder.getChildFile ("bank.fxb");
    list.modified = true;

    // A save aimed at a folder fails. So do loads of a path with no file, of an empty path and of
    // a relative path, and none of them clears modified.
    EXPECT_FALSE (list.saveBankFile (folder.getFullPathName())) << "a folder stands there";
    EXPECT_FALSE (list.loadBankFile (folder.getChildFile ("none.fxb").getFullPathName()));
    EXPECT_FALSE (list.loadBankFile ({}));
    EXPECT_FALSE (list.loadBankFile ("relative.fxb"));
    EXPECT_TRUE (list.modified);

    ASSERT_TRUE (list.saveBankFile (saved.getFullPathName()));
    EXPECT_FALSE (list.modified);
    EXPECT_EQ (saved.getSize(), 19385);

    list.modified = true;
    auto& records = rig.controller().plugBank.records;
    const auto before = records;
    // Filling the records with 0x41 makes the comparison below show that the load really rewrote
    // them from the saved file.
    records.fillWith (0x41);
    ASSERT_TRUE (list.loadBankFile (saved.getFullPathName()));
    EXPECT_FALSE (list.modified);
    EXPECT_TRUE (records == before);
}
