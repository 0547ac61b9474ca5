/*
 * Checks LCD_Comp, the display built on LcdScreen: its size and screen placement, the texts set by
 * setContents and setNumber, the sheet cell drawn for each screen kind, and the area reported for
 * presses and releases. Painting tests swap in a sheet whose every 212 × 103 cell has a colour of
 * its own, so cellOfColour can say which cell a painted pixel came from. The sheet is 4453 × 520,
 * which leaves only 1 px of column 21 and 5 px of row 5 on it.
 */
#include <gtest/gtest.h>

#include "support/PaintedAlone.h"
#include "kit/LCD_Comp.h"
#include "kit/SkinTestPictures.h"
#include "support/MessagePump.h"
#include "support/MouseDriver.h"

namespace
{
    // A stand-in sheet whose every cell has a colour of its own: red tells the
    // column, green the row.
    juce::Image cellCodedSheet()
    {
        juce::Image sheet (juce::Image::ARGB, 4453, 520, true);
        juce::Graphics g (sheet);

        for (int column = 0; column <= 21; ++column)
            for (int row = 0; row <= 5; ++row)
            {
                // Red 10..220 and green 10..210 stay within a byte, and a blue of 77 marks a pixel
                // as taken from the sheet.
                g.setColour (juce::Colour ((juce::uint8) (10 + 10 * column), (juce::uint8) (10 + 40 * row), (juce::uint8) 77));
                g.fillRect (column * 212, row * 103, 212, 103);
            }

        return sheet;
    }

    // The (column, row) whose colour the pixel has; (-1, -1) for any other colour.
    juce::Point<int> cellOfColour (juce::Colour c)
    {
        if (c.getBlue() != 77 || c.getAlpha() != 255)
            return { -1, -1 };

        // Red 90 and green 50, for example, give (8, 1).
        return { (c.getRed() - 10) / 10, (c.getGreen() - 10) / 40 };
    }

    // A pixel of the screen below the name band and above the lines under it.
    juce::Point<int> pictureSpot (const LCD_Comp& display, int dx = 100)
    {
        // 70 px down sits below the name band; 100 px across is inside the 212 px screen.
        return { display.screenX + dx, display.screenY + 70 };
    }
}

TEST (LCD_Comp, TheSmallKindTakesItsOwnSizeAndTheOthersCentreTheirScreen)
{
    LCD_Comp small (LcdScreen::small, 212, 103);
    // The small kind ignores the size passed in and takes 216 × 48.
    EXPECT_EQ (small.getBounds(), juce::Rectangle<int> (0, 0, 216, 48));
    EXPECT_EQ (small.smallScreen.getBounds(), juce::Rectangle<int> (0, 0, 216, 48));

    LCD_Comp program (LcdScreen::program, 280, 150);
    EXPECT_EQ (program.getBounds(), juce::Rectangle<int> (0, 0, 280, 150));
    // The 212 × 103 screen is centred by integer division: (280 − 212) / 2 = 34 and (150 − 103) /
    // 2 = 23.
    EXPECT_EQ (juce::Point<int> (program.screenX, program.screenY), juce::Point<int> (34, 23));
    EXPECT_EQ (program.sheet.getBounds(), juce::Rectangle<int> (0, 0, 4453, 520));

    LCD_Comp chain (LcdScreen::fxChain, 212, 103);
    EXPECT_EQ (juce::Point<int> (chain.screenX, chain.screenY), juce::Point<int> (0, 0));

    LCD_Comp narrow (LcdScreen::setup, 201, 100);
    // A frame smaller than the screen gives negative offsets truncated toward zero: (201 − 212) /
    // 2 = −5 and (100 − 103) / 2 = −1.
    EXPECT_EQ (juce::Point<int> (narrow.screenX, narrow.screenY), juce::Point<int> (-5, -1));
}

TEST (LCD_Comp, ContentsSetTheNumberTextAndEndAnEntry)
{
    LCD_Comp display (LcdScreen::small, 0, 0);
    display.entryActive = true;
    display.entryNumber = 77;
    display.entryText = "77";

    // setContents ends a number entry in progress: entryActive goes false and entryNumber back to
    // 0.
    display.setContents (42, 3, 2, "Name", "Two", "Three", "Four");
    EXPECT_EQ (display.numberText, "42");
    EXPECT_FALSE (display.entryActive);
    EXPECT_EQ (display.entryNumber, 0);
    EXPECT_EQ (display.line1, "Name");
    EXPECT_EQ (display.line4, "Four");
    EXPECT_EQ (display.category, 3);
    EXPECT_EQ (display.subType, 2);

    // A number of 0 is shown as empty text, as is a negative one passed to setNumber.
    display.setContents (0, 0, 0, {}, {}, {}, {});
    EXPECT_EQ (display.numberText, "");

    display.entryActive = true;
    display.setNumber (7);
    EXPECT_EQ (display.numberText, "7");
    EXPECT_FALSE (display.entryActive);
    display.setNumber (-3);
    EXPECT_EQ (display.numberText, "");
}

TEST (LCD_Comp, TheProgramScreenDrawsTheCellOfItsCategoryAndSubType)
{
    struct Case { int category, subType; juce::Point<int> cell; };
    // Category 7 with sub-type 3 takes column 8 and category 5 with sub-type 1 takes (9, 1), so
    // the cell is not simply (category, sub-type).
    const Case cases[] = { { 7, 3, { 8, 0 } }, { 1, 2, { 1, 1 } }, { 14, 1, { 14, 1 } }, { 5, 1, { 9, 1 } }, { 0, 0, { 0, 0 } } };

    LCD_Comp display (LcdScreen::program, 280, 150);
    display.sheet = cellCodedSheet();

    for (auto& c : cases)
    {
        display.setContents (12, c.category, c.subType, "Name", {}, {}, {});
        const auto picture = paintedOver (display, juce::Colours::magenta);
        const auto spot = pictureSpot (display);
        EXPECT_EQ (cellOfColour (picture.getPixelAt (spot.x, spot.y)), c.cell) << c.category << "/" << c.subType;
        // A second spot further into the screen must come from the same cell.
        EXPECT_EQ (cellOfColour (picture.getPixelAt (display.screenX + 200, display.screenY + 100)), c.cell);
        // The program screen fills the space around it with black over the magenta background.
        EXPECT_EQ (picture.getPixelAt (5, 5), juce::Colours::black);
    }
}

TEST (LCD_Comp, ACellPartlyOffTheSheetDrawsOnlyItsOnSheetPartAndANegativeCategoryNothing)
{
    LCD_Comp display (LcdScreen::program, 280, 150);
    display.sheet = cellCodedSheet();

    display.setContents (1, 21, 0, {}, {}, {}, {});
    auto picture = paintedOver (display, juce::Colours::magenta);
    // Only the first column of cell 21 lies on the sheet, so the next pixel to the right must be
    // black.
    EXPECT_EQ (cellOfColour (picture.getPixelAt (display.screenX, display.screenY + 70)), juce::Point<int> (21, 0));
    EXPECT_EQ (picture.getPixelAt (display.screenX + 1, display.screenY + 70), juce::Colours::black);

    for (const int category : { -1, -3, -128 })
    {
        display.setContents (1, category, 2, {}, {}, {}, {});
        picture = paintedOver (display, juce::Colours::magenta);

        // Steps 7 px across the whole screen width for each negative category.
        for (int dx = 0; dx < 212; dx += 7)
            EXPECT_EQ (picture.getPixelAt (display.screenX + dx, display.screenY + 70), juce::Colours::black) << category;
    }
}

TEST (LCD_Comp, SetupAndChainScreensAlwaysShowTheSecondRowsFirstCell)
{
    for (const int kind : { LcdScreen::setup, LcdScreen::fxChain })
    {
        LCD_Comp display (kind, 280, 150);
        display.sheet = cellCodedSheet();
        display.setContents (3, 7, 3, "Setup", {}, {}, {});
        const auto picture = paintedOver (display, juce::Colours::magenta);
        const auto spot = pictureSpot (display);

        // Category 7 / 3 would give (8, 0) on the program screen, but these kinds show (0, 1)
        // whatever the contents.
        EXPECT_EQ (cellOfColour (picture.getPixelAt (spot.x, spot.y)), juce::Point<int> (0, 1)) << kind;
        // Only setup fills the surround with black; fxChain leaves the background showing.
        EXPECT_EQ (picture.getPixelAt (5, 5), kind == LcdScreen::fxChain ? juce::Colours::magenta : juce::Colours::black);
    }
}

TEST (LCD_Comp, OnlyTheChainScreenWritesItsThirdLineAboveTheBand)
{
    for (const int kind : { LcdScreen::setup, LcdScreen::fxChain })
    {
        LCD_Comp display (kind, 212, 103);
        display.sheet = cellCodedSheet();
        display.setContents (3, 0, 0, "Chain", {}, {}, {});
        const auto bare = paintedOver (display);
        // The third line is the only difference between the two paintings.
        display.setContents (3, 0, 0, "Chain", {}, "Ch. 5   AUX 1", {});
        const auto captioned = paintedOver (display);

        int changed = 0;

        // Rows 0..25 of a 212 × 103 frame; the fxChain screen sits at (0, 0) at this size.
        for (int y = 0; y < 26; ++y)
            for (int x = 0; x < 212; ++x)
                changed += captioned.getPixelAt (x, y) != bare.getPixelAt (x, y) ? 1 : 0;

        EXPECT_EQ (changed > 0, kind == LcdScreen::fxChain) << kind;
    }
}

// Stored programs give any category and sub-type byte: the screen shows the
// cell's pixels where the cell lies on the sheet and black elsewhere.
TEST (LCD_Comp, PaintsEveryCategoryByteWithAnySubType)
{
    LCD_Comp display (LcdScreen::program, 280, 150);
    display.sheet = cellCodedSheet();
    const auto spot = pictureSpot (display);

    for (int category = -128; category <= 127; ++category)
        for (const int subType : { 0, 1, 2, 3, 4, 5, 6, 127, 128, 255 })
        {
            // category + 129 runs from 1 to 256, so every pass has a positive number.
            display.setContents (category + 129, category, subType, "Name", "Two", "Three", "Four");
            const auto picture = paintedOver (display, juce::Colours::magenta);

            const auto cell = LcdScreen::pictureCell (category, subType);
            const auto part = LcdScreen::cellOnSheet (cell, 4453, 520);
            // Maps the screen spot, 100 × 70 into the cell, to its sheet pixel: cell (21, 0) puts
            // it at x = 4552, past the 4453-px sheet, so black is expected there.
            const bool spotOnSheet = part.contains (cell.x * 212 + 100, cell.y * 103 + 70);
            const auto shown = picture.getPixelAt (spot.x, spot.y);

            // ASSERT stops at the first mismatch instead of reporting up to 2560 cases.
            if (spotOnSheet)
                ASSERT_EQ (cellOfColour (shown), cell) << category << "/" << subType;
            else
                ASSERT_EQ (shown, juce::Colours::black) << category << "/" << subType;
        }
}

TEST (LCD_Comp, PressesReportTheirAreaAndTheReleaseItsOwnCode)
{
    struct AreaListener : juce::ChangeListener
    {
        void changeListenerCallback (juce::ChangeBroadcaster* source) override
        {
            // Records the area the display holds when the message is handled.
            seen.push_back (static_cast<LCD_Comp*> (source)->lastArea);
        }

        std::vector<int> seen;
    };

    LCD_Comp display (LcdScreen::small, 0, 0);
    AreaListener owner;
    display.addChangeListener (&owner);
    MouseDriver mouse (display);

    // Each report arrives before the next press or release overwrites the area.
    size_t reports = 0;
    // Each call raises the expected total by one and pumps the message loop until the listener has
    // seen that many reports, or the time limit passes.
    const auto reportArrives = [&owner, &reports]
    {
        ++reports;
        return pumpMessagesUntil ([&owner, &reports] { return owner.seen.size() >= reports; }, 5000);
    };

    for (const auto& [x, y] : std::vector<std::pair<int, int>> { { 62, 32 }, { 63, 32 }, { 62, 33 }, { 20, 10 } })
    {
        mouse.press (x, y);
        ASSERT_TRUE (reportArrives());
        mouse.release (x, y);
        ASSERT_TRUE (reportArrives());
    }

    // The presses report 501 for (62, 32) and (20, 10), 503 for (63, 32) and 502 for (62, 33),
    // matching the number, info and name areas of LcdScreen::areaAt; every release reports 506
    // wherever it lands.
    EXPECT_EQ (owner.seen, (std::vector<int> { 501, 506, 503, 506, 502, 506, 501, 506 }));
    // owner is declared after display and so destroyed first; removing it here leaves the display
    // no pointer to it.
    display.removeChangeListener (&owner);
}
