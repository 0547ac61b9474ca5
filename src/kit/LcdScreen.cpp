/*
 * Holds the screen's geometry and its naming rules. A press position resolves to the number, info
 * or name area. A program's category and sub-type become a column and row of the picture sheet,
 * and that cell is clipped to the sheet. The name helpers build the category line of program
 * screens, adding a sub-type only where the tables have one.
 */
#include "kit/LcdScreen.h"
#include "objects/BankStore.h"

namespace
{
    constexpr int lastFamily = 13;
    constexpr int topAreaBottom = 32;
    constexpr int numberAreaRight = 62;

    // A sub-type in first..last becomes a row by adding rowOffset; anything else gives row 0. With
    // 2, 4 and -1, sub-type 3 gives row 2 and sub-type 7 gives row 0.
    int rowWithin (int subType, int first, int last, int rowOffset)
    {
        return (subType >= first && subType <= last) ? subType + rowOffset : 0;
    }
}

namespace LcdScreen
{
    Area areaAt (int x, int y)
    {
        // Below y 32 the whole width is the name area. Above it, x up to 62 is the number and the
        // rest is info: a press at (70, 10) lands in the info area.
        if (y > topAreaBottom)
            return nameArea;

        return x > numberAreaRight ? infoArea : numberArea;
    }

    juce::Point<int> pictureCell (int c, int t)
    {
        switch (c)
        {
            case 0:  return { 0, 0 };
            case 1:  return { 1, rowWithin (t, 2, 4, -1) };
            case 2:  return { 2, rowWithin (t, 1, 3, 0) };
            case 3:  return { 3, t == 2 ? 1 : 0 };
            case 4:  return { 4, rowWithin (t, 2, 4, -1) };
            case 5:  return { 9, t == 1 ? 1 : 0 };
            case 6:  return { 6, 0 };
            case 7:  return { t == 2 ? 5 : (t == 3 ? 8 : 7), 0 };
            case 8:  return { 10, 0 };
            case 9:  return { 12, 0 };
            case 10: return { 19, 0 };
            case 11: return { t == 2 ? 14 : 13, 0 };
            case 12: return { t == 2 ? 16 : 15, 0 };
            case 13: return { 20, 0 };
            // Other categories pass through unchanged as column and row; cellOnSheet then keeps
            // only what lies on the sheet.
            default: return { c, t };
        }
    }

    juce::Rectangle<int> cellOnSheet (juce::Point<int> cell, int sheetWidth, int sheetHeight)
    {
        // 64-bit: a category or sub-type from outside data can be any int.
        const auto left = (juce::int64) cell.x * screenWidth, top = (juce::int64) cell.y * screenHeight;
        // A negative column or row leaves the far end at 0 or below, and so gives an empty result
        // below.
        const auto x0 = juce::jmax ((juce::int64) 0, left), x1 = juce::jmin ((juce::int64) sheetWidth, left + screenWidth);
        const auto y0 = juce::jmax ((juce::int64) 0, top), y1 = juce::jmin ((juce::int64) sheetHeight, top + screenHeight);

        if (x1 <= x0 || y1 <= y0)
            return {};

        return { (int) x0, (int) y0, (int) (x1 - x0), (int) (y1 - y0) };
    }
}

juce::String lcdCategoryName (int category)
{
    // Categories 0 to 13 take their name from programCategoryName; any other prints as its number,
    // so 20 gives "20".
    return juce::isPositiveAndNotGreaterThan (category, lastFamily) ? programCategoryName (category)
                                                                   : juce::String (category);
}

juce::String lcdSubTypeName (int category, int subType)
{
    static const char* const names[][4] =
    {
        { "German", "Japanese", "Triple", nullptr },
        { "77 Rhodes", "73 Rhodes", "Wurly", nullptr },
        { "Clavier", "Harpsichord", "Celeste", nullptr },
        { "B3", "Farsifa", "Vox", "Pipe" },
    };
    static const char* const acousticOrElectric[] = { "Acoustic", "Electric" };

    const char* name = nullptr;

    // Categories 1 to 4 index the table by sub-type, and a nullptr cell (sub-type 4 of the first
    // three) gives no name. Categories 13 and 14 take Acoustic or Electric for sub-types 1 and 2.
    if (category >= 1 && category <= 4 && subType >= 1 && subType <= 4)
        name = names[category - 1][subType - 1];
    else if ((category == 13 || category == 14) && (subType == 1 || subType == 2))
        name = acousticOrElectric[subType - 1];

    return name != nullptr ? juce::String (name) : juce::String();
}

juce::String lcdCategoryLine (int category, int subType)
{
    const auto subTypeName = lcdSubTypeName (category, subType);
    const auto name = lcdCategoryName (category);
    // Category 3 with sub-type 2 gives the category's name followed by ": Harpsichord"; with no
    // sub-type name, the line is the category name alone.
    return subTypeName.isEmpty() ? name : name + ": " + subTypeName;
}
