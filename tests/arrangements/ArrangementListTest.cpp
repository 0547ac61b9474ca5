/*
 * Exercises ArrangementList through a subclass with a fixed number of rows, driven by simulated
 * presses, drags and wheel steps. CountedList records which entries rowName was asked for, so a
 * paint reports the rows it drew. codesOf turns the recorded event words into their codes and
 * empties the record. The tests cover a list whose rows all fit, the thumb and wheel on a longer
 * list, a press on an empty list and the pixels of a row picture.
 */
#include <gtest/gtest.h>

#include "arrangements/ArrangementList.h"
#include "kit/KitEvents.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // The shared list with a given number of rows, recording which entries a paint drew.
    struct CountedList : ArrangementList
    {
        CountedList (int rows, int height)
        {
            rowCount = rows;
            for (int entry = 0; entry < rows; ++entry)
                rowIndex.add (entry);
            listWidth = 302;
            setSize (334, height);
        }

        // rowName is const, so the record lives in a mutable vector.
        juce::String rowName (int entry) const override
        {
            drawn.push_back (entry);
            return "Entry " + juce::String (entry);
        }

        std::vector<int> paintedEntries()
        {
            // Cleared first so that only this paint's entries are returned.
            drawn.clear();
            paintedAlone (*this);
            return drawn;
        }

        mutable std::vector<int> drawn;
    };

    std::vector<int> codesOf (juce::Array<juce::uint64>& events)
    {
        std::vector<int> codes;
        for (auto word : events)
            codes.push_back (KitEventWord::code (word));
        // Emptied so that a later check sees only new events.
        events.clear();
        return codes;
    }
}

TEST (ArrangementList, RowsThatFitNeverScrollAboveTheFirst)
{
    CountedList list (3, 340);
    MouseDriver mouse (list);

    mouse.press (100, 40);
    // Twenty drags far below the last row must not scroll a list whose rows all fit.
    for (int i = 0; i < 20; ++i)
        mouse.drag (100, 400 + i);
    mouse.release (100, 400);

    EXPECT_EQ (list.topRow, 0);
    EXPECT_EQ (list.paintedEntries(), (std::vector<int> { 0, 1, 2 })) << "rows 1..3 drawn";

    // Positive, negative and small scroll values all leave the list at the top.
    for (int v : { 5, -3, 1 })
    {
        list.setScroll (v);
        EXPECT_EQ (list.topRow, 0) << v;
        EXPECT_EQ (list.scrollPos, 0) << v;
    }

    mouse.press (100, 80);
    EXPECT_EQ (list.selectedRow, 2) << "a later press picks the row under the pointer";
    mouse.press (100, 300);
    EXPECT_EQ (list.selectedRow, 2) << "below the last row picks the last row";
}

TEST (ArrangementList, TheThumbTravelsTheTrackOverEveryRowAndTheWheelStopsAtTheEnds)
{
    CountedList list (20, 340);
    ASSERT_EQ (list.maxTop(), 10);
    // Painted once before the press; each thumbY check below also follows a paint.
    paintedAlone (list);
    MouseDriver mouse (list);

    mouse.press (310, 20);
    ASSERT_TRUE (list.draggingThumb);
    // The drag is measured from y 23; 297 px of travel reach top row 10, the value of maxTop.
    mouse.drag (310, 23 + 297);
    EXPECT_EQ (list.topRow, 10) << "297 pixels of travel reach the last top row";
    mouse.drag (310, 23 + 148);
    // 148 of the 297 px is 4.98 of the ten top rows, and the expected row is 4.
    EXPECT_EQ (list.topRow, 4);
    mouse.drag (310, 0);
    EXPECT_EQ (list.topRow, 0);
    mouse.release (310, 0);

    for (int i = 0; i < 15; ++i)
        mouse.wheel (-1.0f);
    EXPECT_EQ (list.topRow, 10);
    paintedAlone (list);
    EXPECT_EQ (list.thumbY, 297) << "the thumb stands at the bottom of its strip";

    for (int i = 0; i < 15; ++i)
        mouse.wheel (1.0f);
    EXPECT_EQ (list.topRow, 0);
    paintedAlone (list);
    EXPECT_EQ (list.thumbY, 0);
}

TEST (ArrangementList, APressOnAnEmptyListPicksNothing)
{
    CountedList list (0, 340);
    MouseDriver (list).press (100, 40);

    EXPECT_EQ (list.selectedRow, -1);
    EXPECT_EQ (list.selectedEntry, -1);
    EXPECT_TRUE (codesOf (list.events).empty());
    EXPECT_TRUE (list.paintedEntries().empty());
}

TEST (ArrangementList, ARowPictureIsTheRowAreaWideWithTheSelectionLit)
{
    CountedList list (5, 340);
    // The same row drawn plain and selected; the box pixel at (150, 8) is expected to differ
    // between them.
    const auto plain = list.paintRows (0, false);
    const auto lit = list.paintRows (0, true);

    EXPECT_EQ (plain.getBounds(), juce::Rectangle<int> (0, 0, 298, 34));
    EXPECT_EQ (plain.getPixelAt (150, 1), juce::Colour (0xff373535)) << "background above the box";
    EXPECT_EQ (plain.getPixelAt (150, 8), juce::Colour (0xff3b3b43));
    EXPECT_EQ (lit.getPixelAt (150, 8), juce::Colour (0xff7b7f95));
    EXPECT_EQ (plain.getPixelAt (150, 4), juce::Colour (0xff000000)) << "outlined in black";
}
