/*
 * Draws one arrangement's preview: a title line, then for each of the 16 channels a framed row
 * holding a category picture cut from a built-in icon sheet, a row label, a program number and a
 * program name. The constructor fills the labels "1." to "16." and gives the number and name
 * columns 16 empty strings. The owner sets the other fields and clears `blank`. iconCell maps a
 * category and sub-category to a sheet cell through cellOf and rejects cells outside the sheet,
 * and paint draws no picture for those.
 */
#include "arrangements/LibPreview.h"
#include "kit/BuiltInPicture.h"

#include "BinaryData.h"
#include "kit/KitFont.h"

namespace
{
    const juce::Colour backgroundColour (0xff373535);
    const juce::Colour gridColour (0xff7b7f94);
    const juce::Colour labelColour (0xffeeeeee);
    const juce::Colour numberColour (0xddeeeeee);

    constexpr int firstRowTop = 33, rowPitch = 30, rowBoxHeight = 26;
    constexpr int iconX = 36, iconWidth = 49, iconHeight = 24;

    // A sub-category that picks one of the rows 1..3 from its first value on; others give row 0.
    int rowFrom (int subCategory, int first)
    {
        // For example, rowFrom (4, 2) gives row 3, while rowFrom (5, 2) and rowFrom (1, 2) both
        // give row 0.
        return subCategory >= first && subCategory < first + 3 ? subCategory - first + 1 : 0;
    }

    // Category 1 with sub-category 3 gives cell (1, 2), which is cut from sheet pixel (50, 50).
    // Category 7 picks its column from its sub-category alone, always on row 0.
    juce::Point<int> cellOf (int category, int s)
    {
        switch (category)
        {
            case 0:  return { 0, 0 };
            case 1:  return { 1, rowFrom (s, 2) };
            case 2:  return { 2, rowFrom (s, 1) };
            case 3:  return { 3, s == 2 ? 1 : 0 };
            case 4:  return { 4, rowFrom (s, 2) };
            case 5:  return { 9, s == 1 ? 1 : 0 };
            case 6:  return { 6, 0 };
            case 7:  return { s == 3 ? 8 : (s == 2 ? 5 : 7), 0 };
            case 8:  return { 10, 0 };
            case 9:  return { 12, 0 };
            case 10: return { 19, 0 };
            case 11: return { s == 2 ? 14 : 13, 0 };
            case 12: return { s == 2 ? 16 : 15, 0 };
            case 13: return { 20, 0 };
            // Other categories pass straight through as (column, row). iconCell then drops any
            // that fall off the sheet, such as category 30.
            default: return { category, s };
        }
    }
}

LibPreview::LibPreview()
    : iconSheet (builtInPicture (BinaryData::category_icons_png, BinaryData::category_icons_pngSize))
{
    for (int i = 1; i <= channels; ++i)
    {
        rowLabels.add (juce::String (i) + ".");
        programNumbers.add ({});
        programNames.add ({});
    }
}

std::optional<juce::Point<int>> LibPreview::iconCell (int category, int subCategory)
{
    const auto cell = cellOf (category, subCategory);

    // The sheet is 1054 pixels wide: a 22nd column would start in its last 4 spare pixels.
    if (! juce::isPositiveAndBelow (cell.x, sheetColumns) || ! juce::isPositiveAndBelow (cell.y, sheetRows))
        return std::nullopt;

    return cell;
}

void LibPreview::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);

    // A blank preview shows only the background.
    if (blank)
        return;

    const int w = getWidth();
    g.setColour (juce::Colours::white);
    g.setFont (arialFont (16.0f));
    g.drawText (title, 12, 2, w, 30, juce::Justification::centredLeft, true);

    g.setColour (gridColour);

    for (int i = 0; i < channels; ++i)
    {
        // Row 2 starts at 33 + 60 = 93. Its frame begins one pixel higher and is 26 high.
        const int y0 = firstRowTop + rowPitch * i;
        g.drawRect (0, y0 - 1, w, rowBoxHeight, 1);

        // Only 49 x 24 of each 50 x 25 cell is copied, starting at the cell's top-left corner.
        if (const auto cell = iconCell (categories[i], subCategories[i]))
            g.drawImage (iconSheet, iconX, y0, iconWidth, iconHeight,
                         cell->x * cellWidth, cell->y * cellHeight, iconWidth, iconHeight);
    }

    const auto drawColumn = [&g] (const juce::StringArray& texts, juce::Colour colour, int x, int width, juce::Justification justification)
    {
        g.setColour (colour);

        for (int i = 0; i < channels; ++i)
            g.drawText (texts[i], x, rowPitch * (i + 1), width, rowPitch, justification, true);
    };

    drawColumn (rowLabels, labelColour, 6, 20, juce::Justification::centredRight);
    drawColumn (programNumbers, numberColour, 96, 240, juce::Justification::centredLeft);
    drawColumn (programNames, labelColour, 138, 300, juce::Justification::centredLeft);
}
