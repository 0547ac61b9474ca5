#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/StsGrid.h"

// A list grid as the selector pages build it: columns 50, 180, 0, 0 of which
// the mouse examines two, 274 x 476, so fourteen rows of 34 px show.
struct SelectorGrid
{
    static constexpr int width = 274, height = 476;

    explicit SelectorGrid (const BankStore* store) : grid (store)
    {
        grid.setColumns ({ 50, 180, 0, 0 });
        grid.hitColumnCount = 2;
        grid.setSize (width, height);
    }

    // Paints the grid whole, as the page shows it (the thumb's place is known after this).
    juce::Image paint()
    {
        juce::Graphics g (canvas);
        grid.paintEntireComponent (g, true);
        return canvas;
    }

    StsGrid grid;
    juce::Image canvas { juce::Image::ARGB, width, height, true };
};

// count IDs from first on, one a row.
inline juce::Array<int> idsFrom (int first, int count)
{
    juce::Array<int> ids;

    for (int i = 0; i < count; ++i)
        ids.add (first + i);

    return ids;
}
