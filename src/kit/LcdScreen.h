#pragma once

#include <juce_graphics/juce_graphics.h>

// What the instrument-screen display shows and where it is pressed, apart
// from its pixels.
namespace LcdScreen
{
    constexpr int screenWidth = 212;
    constexpr int screenHeight = 103;
    constexpr int sheetColumns = 21;
    constexpr int sheetRows = 5;

    enum Kind { small = -1, program = 0, setup = 1, fxChain = 2 };

    // The area codes a press reports; a release reports released.
    enum Area { numberArea = 501, nameArea = 502, infoArea = 503, released = 506 };

    Area areaAt (int x, int y);

    // The (column, row) of the sheet picture of a program's category and
    // sub-type; categories past the known families pick column and row directly.
    juce::Point<int> pictureCell (int category, int subType);

    // The part of a cell that lies on a sheet of the given size, in sheet pixels;
    // empty when none does.
    juce::Rectangle<int> cellOnSheet (juce::Point<int> cell, int sheetWidth, int sheetHeight);
}

// "-----------" for 0, the family names for 1..13, any other value in decimal.
juce::String lcdCategoryName (int category);

// The sub-family of a category, or empty when it has none.
juce::String lcdSubTypeName (int category, int subType);

// The category name, with ": " and the sub-type name when there is one.
juce::String lcdCategoryLine (int category, int subType);
