/*
 * Checks the pure LcdScreen helpers: pictureCell picks a sheet cell from category and sub-type,
 * cellOnSheet cuts that cell to the sheet, areaAt splits the screen into press areas, and the lcd
 * text helpers build the category line. Sheet size is passed in, so these run without any image.
 */
#include <gtest/gtest.h>

#include "kit/LcdScreen.h"

namespace
{
    constexpr int sheetWidth = 4453, sheetHeight = 520;
}

TEST (LcdScreen, FamiliesPickTheirPictureCellBySubType)
{
    struct Case { int category, subType, column, row; };
    // Some families keep their column and take the row from the sub-type (1 / 2 gives row 1, 1 / 4
    // row 3, 1 / 5 row 0); 7 sends each sub-type to a column of its own (2 to 5, 3 to 8); 14, 17
    // and −3 come back unchanged as (category, sub-type).
    const Case cases[] =
    {
        { 0, 3, 0, 0 },   { 1, 1, 1, 0 },   { 1, 2, 1, 1 },   { 1, 4, 1, 3 },   { 1, 5, 1, 0 },
        { 2, 0, 2, 0 },   { 2, 3, 2, 3 },   { 2, 4, 2, 0 },   { 3, 2, 3, 1 },   { 3, 3, 3, 0 },
        { 4, 1, 4, 0 },   { 4, 4, 4, 3 },   { 5, 1, 9, 1 },   { 5, 2, 9, 0 },   { 6, 4, 6, 0 },
        { 7, 1, 7, 0 },   { 7, 2, 5, 0 },   { 7, 3, 8, 0 },   { 8, 2, 10, 0 },  { 9, 1, 12, 0 },
        { 10, 3, 19, 0 }, { 11, 1, 13, 0 }, { 11, 2, 14, 0 }, { 12, 1, 15, 0 }, { 12, 2, 16, 0 },
        { 13, 2, 20, 0 }, { 14, 1, 14, 1 }, { 17, 4, 17, 4 }, { -3, 2, -3, 2 },
    };

    for (auto& c : cases)
        EXPECT_EQ (LcdScreen::pictureCell (c.category, c.subType), juce::Point<int> (c.column, c.row))
            << c.category << "/" << c.subType;
}

TEST (LcdScreen, OnlyTheOnSheetPartOfACellIsTaken)
{
    using LcdScreen::cellOnSheet;

    // Cell (3, 2) lies wholly on the sheet at 3 × 212 = 636 and 2 × 103 = 206.
    EXPECT_EQ (cellOnSheet ({ 3, 2 }, sheetWidth, sheetHeight), juce::Rectangle<int> (636, 206, 212, 103));
    // Column 21 starts at 4452, leaving 4453 − 4452 = 1 px; row 5 starts at 515, leaving 5 px.
    EXPECT_EQ (cellOnSheet ({ 21, 0 }, sheetWidth, sheetHeight), juce::Rectangle<int> (4452, 0, 1, 103));
    EXPECT_EQ (cellOnSheet ({ 0, 5 }, sheetWidth, sheetHeight), juce::Rectangle<int> (0, 515, 212, 5));
    EXPECT_TRUE (cellOnSheet ({ -1, 0 }, sheetWidth, sheetHeight).isEmpty());
    EXPECT_TRUE (cellOnSheet ({ 0, -1 }, sheetWidth, sheetHeight).isEmpty());
    EXPECT_TRUE (cellOnSheet ({ 22, 0 }, sheetWidth, sheetHeight).isEmpty());
    EXPECT_TRUE (cellOnSheet ({ 0, 6 }, sheetWidth, sheetHeight).isEmpty());
    // A sheet of zero size yields nothing, even for cell (2, 1).
    EXPECT_TRUE (cellOnSheet ({ 2, 1 }, 0, 0).isEmpty());
}

// Category and sub-type bytes come from stored programs: any byte picks a
// cell, and what is taken of it always lies on the sheet.
TEST (LcdScreen, EveryCategoryAndSubTypeByteTakesOnlySheetPixels)
{
    const juce::Rectangle<int> sheet (0, 0, sheetWidth, sheetHeight);

    for (int category = -128; category <= 127; ++category)
    {
        for (int subType = 0; subType <= 255; ++subType)
        {
            const auto part = LcdScreen::cellOnSheet (LcdScreen::pictureCell (category, subType), sheetWidth, sheetHeight);
            // Every byte pair must yield either nothing or a part inside the sheet, never larger
            // than the screen.
            ASSERT_TRUE (part.isEmpty() || sheet.contains (part)) << category << "/" << subType;
            ASSERT_LE (part.getWidth(), LcdScreen::screenWidth);
            ASSERT_LE (part.getHeight(), LcdScreen::screenHeight);
        }

        // A negative category with sub-type 0 yields nothing.
        if (category < 0)
            EXPECT_TRUE (LcdScreen::cellOnSheet (LcdScreen::pictureCell (category, 0), sheetWidth, sheetHeight).isEmpty());
    }
}

TEST (LcdScreen, PressAreasSplitAt32And62Pixels)
{
    struct Case { int x, y; LcdScreen::Area area; };
    const Case cases[] =
    {
        { 62, 32, LcdScreen::numberArea }, { 63, 32, LcdScreen::infoArea }, { 62, 33, LcdScreen::nameArea },
        { 20, 10, LcdScreen::numberArea }, { 100, 10, LcdScreen::infoArea }, { 100, 40, LcdScreen::nameArea },
        { 0, 0, LcdScreen::numberArea },
    };

    // Up to y = 32 the split is x ≤ 62 for the number and x > 62 for info; below y = 32 everything
    // is the name.
    for (auto& c : cases)
        EXPECT_EQ (LcdScreen::areaAt (c.x, c.y), c.area) << c.x << ", " << c.y;
}

TEST (LcdScreen, CategoryLinesNameTheFamilyAndItsSubType)
{
    struct Case { int category, subType; const char* line; };
    const Case cases[] =
    {
        { 0, 0, "-----------" },       { 1, 1, "PIANO: German" },       { 1, 2, "PIANO: Japanese" },
        { 1, 4, "PIANO" },             { 2, 1, "E. PIANO: 77 Rhodes" }, { 2, 3, "E. PIANO: Wurly" },
        { 3, 2, "CLAV: Harpsichord" }, { 4, 4, "ORGAN: Pipe" },         { 4, 0, "ORGAN" },
        { 7, 3, "SYNTH" },             { 11, 1, "GUITAR / BASS" },      { 12, 2, "DRUM / PERC" },
        { 13, 1, "MISC: Acoustic" },   { 13, 2, "MISC: Electric" },     { 14, 1, "14: Acoustic" },
        { 14, 3, "14" },               { 15, 1, "15" },                 { -5, 1, "-5" },
        { -128, 255, "-128" },
    };

    // The family name is joined to the sub-type name by ": " when there is one (1 / 4 gives only
    // "PIANO"); category 0 gives dashes, and other numbers print as digits, still joined to a
    // sub-type name where one exists (14 / 1).
    for (auto& c : cases)
        EXPECT_EQ (lcdCategoryLine (c.category, c.subType), c.line) << c.category << "/" << c.subType;

    // Unknown pairs and sub-type 0 have no name.
    EXPECT_EQ (lcdSubTypeName (4, 5), "");
    EXPECT_EQ (lcdSubTypeName (1, 0), "");
    EXPECT_EQ (lcdCategoryName (13), "MISC");
}
