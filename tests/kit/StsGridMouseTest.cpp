/*
 * Drives a selector grid with simulated presses, drags, releases and wheel steps, then checks the
 * selected row, the top row of the view, the repeat timer and the words posted. Each test builds a
 * ListedGrid, which fills the grid with consecutive IDs and paints it once so that thumbY is set
 * before the mouse acts. MouseDriver sends the events to the grid. takeGridEvents empties the
 * grid's queue, so each expectation sees only what the steps since the last take posted. Presses
 * left of x 212 act on rows, and presses right of it act on the scroll strip.
 */
#include <gtest/gtest.h>

#include "kit/GridEvents.h"
#include "kit/SelectorGrid.h"
#include "support/MouseDriver.h"

namespace
{
    // The next test sends both of these modifier sets and expects the same two words from each.
    const juce::ModifierKeys rightButton (juce::ModifierKeys::rightButtonModifier);
    const juce::ModifierKeys ctrlClick (juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::ctrlModifier);

    // A selector grid listing count IDs from 1 on, painted once so that the
    // thumb has its place, as a page shows it before the user reaches it.
    struct ListedGrid : SelectorGrid
    {
        // Rows get IDs 1 to count, so row r shows ID r + 1, and a count of 0 leaves the grid
        // empty.
        explicit ListedGrid (int count, int gridHeight = height) : SelectorGrid (nullptr)
        {
            grid.setSize (width, gridHeight);
            grid.setRows (idsFrom (1, count));
            paint();
        }

        // The SelectorGrid base is built before this member, so the driver is bound to the grid
        // the constructor fills.
        MouseDriver mouse { grid };
    };
}

TEST (StsGridMouse, APressOnARowChoosesItAndAContextPressThenAsksForTheMenu)
{
    ListedGrid listed (30);
    listed.grid.topRow = 3;

    // With rowHeight 34, y 40 falls in the second visible row (40 / 34 = 1), so the row is 3 + 1 =
    // 4 and the ID is 5.
    listed.mouse.press (100, 40);
    EXPECT_EQ (listed.grid.selectedRow, 4);
    EXPECT_EQ (takeGridEvents (listed.grid), (Posted { { 7, 5 } }));

    for (const auto held : { rightButton, ctrlClick })
    {
        // y 80 gives 80 / 34 = 2, so the row is 3 + 2 = 5 and the ID is 6; a context press posts
        // the 7 word and then the 91 word.
        listed.mouse.withModifiers (held).press (100, 80);
        EXPECT_EQ (takeGridEvents (listed.grid), (Posted { { 7, 6 }, { 91, 6 } }));
    }

    // y 470 gives 470 / 34 = 13, so the row is 3 + 13 = 16; a plain left button is an ordinary
    // press again.
    listed.mouse.withModifiers (juce::ModifierKeys::leftButtonModifier).press (100, 470);
    EXPECT_EQ (listed.grid.selectedRow, 16);
}

TEST (StsGridMouse, AContextPressOnTheThirdExaminedColumnAsksForItsOwnMenu)
{
    ListedGrid listed (30);
    listed.grid.setColumns ({ 50, 100, 50 });
    // The modifiers stay on the driver, so both presses below are context presses.
    listed.mouse.withModifiers (rightButton);

    // x 160 lies in the third column (150 to 200), which posts code 88; x 100 lies in the second
    // column and posts code 91.
    listed.mouse.press (160, 10);
    EXPECT_EQ (takeGridEvents (listed.grid), (Posted { { 7, 1 }, { 88, 1 } }));
    listed.mouse.press (100, 10);
    EXPECT_EQ (takeGridEvents (listed.grid), (Posted { { 7, 1 }, { 91, 1 } }));

    // The selector pages examine two columns only: no press there asks for 88.
    listed.grid.setColumns ({ 50, 180, 0, 0 });
    // setColumns sets hitColumnCount to the number of columns, which is 4 here; setting it back to
    // 2 leaves the zero-width third and fourth columns unexamined.
    listed.grid.hitColumnCount = 2;

    // The scan stops at x 211 because presses from x 212 onward no longer reach the rows.
    for (int x = 1; x < 212; ++x)
    {
        listed.mouse.press (x, 10);
        const auto posted = takeGridEvents (listed.grid);
        ASSERT_EQ (posted.size(), 2u) << x;
        EXPECT_EQ (posted[1].first, 91) << x;
    }
}

TEST (StsGridMouse, TheStripBeginsPastX212)
{
    ListedGrid listed (1141);

    // x 212 is neither a row nor the strip: nothing is selected, the view does not move and no
    // timer starts.
    listed.mouse.press (212, 300);
    EXPECT_EQ (listed.grid.selectedRow, -1);
    EXPECT_EQ (listed.grid.topRow, 0);
    EXPECT_FALSE (listed.grid.isTimerRunning());
    EXPECT_TRUE (takeGridEvents (listed.grid).empty());

    // A press in the strip below the thumb steps the view one row and starts the repeat timer; the
    // release stops it, and no strip press posts a word.
    listed.mouse.press (220, 300);
    EXPECT_EQ (listed.grid.topRow, 1);
    EXPECT_EQ (listed.grid.selectedRow, -1);
    EXPECT_TRUE (listed.grid.isTimerRunning());
    listed.mouse.release (220, 300);
    EXPECT_FALSE (listed.grid.isTimerRunning());
    EXPECT_TRUE (takeGridEvents (listed.grid).empty());
}

TEST (StsGridMouse, WithNoRowsAPressPostsNothing)
{
    ListedGrid listed (0);

    // None of the three presses has a row to choose, including the press in the strip at x 230.
    listed.mouse.press (100, 40);
    listed.mouse.withModifiers (rightButton).press (100, 40);
    listed.mouse.press (230, 40);

    EXPECT_EQ (listed.grid.selectedRow, -1);
    EXPECT_TRUE (takeGridEvents (listed.grid).empty());
}

TEST (StsGridMouse, TheThumbDragsTheListAndPressesBesideItRepeatUntilRelease)
{
    ListedGrid listed (1141);
    auto& grid = listed.grid;
    ASSERT_EQ (grid.thumbY, 0);

    // thumbY is 0, so y 20 grabs the thumb; dragging it 80 px down moves topRow to 200.
    listed.mouse.press (250, 20);
    listed.mouse.drag (250, 100);
    EXPECT_EQ (grid.topRow, 200);
    // The drag is clamped at 1127, the last top row, which leaves rows 1127 to 1140 (14 rows) in
    // view.
    listed.mouse.drag (250, 500);
    EXPECT_EQ (grid.topRow, 1127);
    listed.mouse.release (250, 500);
    EXPECT_FALSE (grid.isTimerRunning());

    // Repainting moves the thumb to the bottom of the strip to match topRow.
    listed.paint();
    EXPECT_GE (grid.thumbY, 430);
    EXPECT_LE (grid.thumbY + grid.thumbHeight, 476);

    // y 100 lies above the thumb, so the press steps the view up one row and repeats every 200 ms;
    // two ticks go from 1126 to 1124.
    listed.mouse.press (250, 100);
    EXPECT_EQ (grid.topRow, 1126);
    EXPECT_TRUE (grid.isTimerRunning());
    EXPECT_EQ (grid.getTimerInterval(), 200);
    grid.timerCallback();
    grid.timerCallback();
    EXPECT_EQ (grid.topRow, 1124);
    listed.mouse.release (250, 100);
    EXPECT_FALSE (grid.isTimerRunning());
    EXPECT_TRUE (takeGridEvents (grid).empty());
}

// A step at the end of the list used to be swallowed, leaving the scroll
// position one past the end: the thumb left the strip and the next step back
// showed nothing.
TEST (StsGridMouse, WheelStepsStopAtTheEndAndTheFirstStepBackMoves)
{
    // 20 rows with 14 in view give a last top row of 20 − 14 = 6, whether 7 or 10 steps down are
    // taken.
    for (int steps = 7; steps <= 10; ++steps)
    {
        ListedGrid listed (20);

        for (int i = 0; i < steps; ++i)
            listed.mouse.wheel (-1.0f, 100, 100);

        EXPECT_EQ (listed.grid.topRow, 6) << steps;
        listed.paint();
        EXPECT_GE (listed.grid.thumbY, 0) << steps;
        EXPECT_LE (listed.grid.thumbY + listed.grid.thumbHeight, 476) << steps;

        listed.mouse.wheel (1.0f, 100, 100);
        EXPECT_EQ (listed.grid.topRow, 5) << steps;
    }

    ListedGrid atTop (20);
    // A step up at the top leaves topRow at 0, so the step down that follows reaches 1.
    atTop.mouse.wheel (1.0f);
    atTop.mouse.wheel (-1.0f);
    EXPECT_EQ (atTop.grid.topRow, 1);
}

TEST (StsGridMouse, AListShorterThanTheViewNeverScrolls)
{
    // Ten rows fit in the view, so the wheel, the selection and a strip press all leave topRow at
    // 0 and start no timer.
    ListedGrid listed (10);

    listed.mouse.wheel (-1.0f);
    listed.grid.selectId (10, false);
    listed.grid.moveSelection (-1);
    listed.mouse.press (230, 400);

    EXPECT_EQ (listed.grid.topRow, 0);
    EXPECT_FALSE (listed.grid.isTimerRunning());
}

// The view is moved by selecting too; the thumb and the next scroll go on
// from where the list shows.
TEST (StsGridMouse, ScrollingGoesOnFromWhereASelectionOrARowDragLeftTheView)
{
    ListedGrid listed (1141);
    auto& grid = listed.grid;
    // Selecting the last ID brings the view to its end, so the wheel goes on from topRow 1127.
    grid.selectId (1141, false);
    listed.paint();
    EXPECT_GE (grid.thumbY, 430);

    listed.mouse.wheel (-1.0f);
    EXPECT_EQ (grid.topRow, 1127);
    listed.mouse.wheel (1.0f);
    EXPECT_EQ (grid.topRow, 1126);

    grid.selectId (1, false);
    listed.mouse.press (100, 40);
    // Drags below the view scroll it down, and a drag above the view scrolls it back, with the
    // selection following the top row.
    listed.mouse.drag (100, 480);
    listed.mouse.drag (100, 500);
    EXPECT_EQ (grid.topRow, 2);
    listed.mouse.drag (100, -3);
    EXPECT_EQ (grid.topRow, 1);
    EXPECT_EQ (grid.selectedRow, 1);
    listed.mouse.release (100, -3);

    // The wheel continues from topRow 1 where the drag left it.
    listed.mouse.wheel (-1.0f);
    EXPECT_EQ (grid.topRow, 2);
}

TEST (StsGridMouse, DraggingRowsPastTheEdgesStopsAtTheEnds)
{
    // 16 rows with 14 in view give a last top row of 2.
    ListedGrid listed (16);
    auto& grid = listed.grid;

    listed.mouse.press (100, 40);

    for (int i = 0; i < 5; ++i)
        listed.mouse.drag (100, 490);

    EXPECT_EQ (grid.topRow, 2);

    for (int i = 0; i < 5; ++i)
        listed.mouse.drag (100, -10);

    EXPECT_EQ (grid.topRow, 0);
    EXPECT_EQ (grid.selectedRow, 1);
}

// A grid hardly taller than its thumb leaves the thumb no track to travel.
TEST (StsGridMouse, AThumbWithNoTrackDoesNotMoveTheList)
{
    // Each height leaves the thumb, whose picture is 43 px tall, little or no track, so no drag of
    // it may change topRow.
    for (const int gridHeight : { 43, 50, 67 })
    {
        ListedGrid listed (30, gridHeight);
        EXPECT_EQ (listed.grid.thumbY, 0) << gridHeight;

        listed.mouse.press (250, 20);
        listed.mouse.drag (250, 30);
        listed.mouse.drag (250, 400);
        EXPECT_EQ (listed.grid.topRow, 0) << gridHeight;
        listed.mouse.release (250, 400);
    }
}
