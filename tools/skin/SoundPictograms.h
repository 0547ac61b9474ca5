#pragma once

#include <juce_graphics/juce_graphics.h>

// The pictures of the sound families shown on the instrument's display and as
// category icons, one per cell of the category sheets (21 columns, 5 rows).
// Cells that no category reaches have no picture.
bool cellHasPictogram (int column, int row);

// Draws the cell's picture as a solid silhouette fitted into box, in the
// context's current colour.
void drawCellPictogram (juce::Graphics& g, int column, int row, juce::Rectangle<float> box);
