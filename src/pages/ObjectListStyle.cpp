/*
 * Gives an object list its look: two columns of the given widths plus two of zero width, mouse
 * hits counted on the first two columns only, rows 34 high, and font sizes and colours for plain
 * and selected rows.
 */
#include "pages/ObjectListStyle.h"

#include "kit/StsGrid.h"

void styleObjectList (StsGrid& list, int idColumnWidth, int nameColumnWidth)
{
    list.setColumns ({ idColumnWidth, nameColumnWidth, 0, 0 });
    list.hitColumnCount = 2;
    list.rowHeight = 34;
    list.idFontSize = 14;
    list.nameFontSize = 15;
    list.categoryFontSize = 11;
    list.rowColour = juce::Colour (0x00000000);
    list.selectedRowColour = juce::Colour (0x22606060);
    list.idColour = juce::Colour (0xffaaaaaa);
    list.nameColour = juce::Colour (0xffcccccc);
    list.categoryColour = juce::Colour (0xffbbbbbb);
    list.selectedIdColour = juce::Colour (0xffeeeeee);
    list.selectedNameColour = juce::Colour (0xffffffff);
    list.selectedCategoryColour = juce::Colour (0xffffffff);
}
