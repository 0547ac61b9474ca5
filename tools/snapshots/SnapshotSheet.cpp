/*
 * Collects labelled cells, each painted once into its own image when it is added, and lays them
 * out into one picture only when render is called. A component cell is painted at its current
 * size, so callers size and lay it out before adding it. A section title waits in pendingTitle
 * until the next add takes it. render then places the cells in rows 1400 pixels wide, measures the
 * sheet's height from the walk and draws titles, cells and labels.
 */
#include "SnapshotSheet.h"

#include <utility>

namespace
{
    constexpr int sheetWidth = 1400;
    constexpr int margin = 16;
    constexpr int labelHeight = 14;
    constexpr int titleHeight = 22;
    constexpr int minimumCellWidth = 90;

    const juce::Colour sheetColour (0xff2b2c2f);
    const juce::Colour cellColour (0xff3a3b3f);
    const juce::Colour cellOutline (0xff55565c);
    const juce::Colour labelColour (0xffd8d8d8);
    const juce::Colour titleColour (0xfff0c060);

    struct Placement
    {
        juce::Rectangle<int> area;
        int cell;
    };

    struct Title
    {
        juce::String text;
        int y;
    };
}

SnapshotSheet::SnapshotSheet (VelmarAudioProcessor& pluginInstance) : processor (pluginInstance) {}

void SnapshotSheet::section (const juce::String& title)
{
    pendingTitle = title;
}

void SnapshotSheet::add (const juce::String& label, juce::Component& component, int scale)
{
    add (label, component.getWidth(), component.getHeight(),
         [&component] (juce::Graphics& g) { component.paintEntireComponent (g, false); }, scale);
}

void SnapshotSheet::add (const juce::String& label, int w, int h, const std::function<void (juce::Graphics&)>& painter, int scale)
{
    // jmax keeps the image at least 1 x 1 when a component has no size yet.
    juce::Image picture (juce::Image::ARGB, juce::jmax (1, w), juce::jmax (1, h), true);
    {
        juce::Graphics g (picture);
        painter (g);
    }

    // std::exchange gives the waiting title to this cell and empties it, so only the first cell
    // after section carries the title.
    cells.add ({ label, picture, juce::jmax (1, scale), std::exchange (pendingTitle, {}) });
}

juce::Image SnapshotSheet::render() const
{
    juce::Array<Placement> placements;
    juce::Array<Title> titles;
    int x = margin, y = margin, rowHeight = 0;

    const auto newRow = [&]
    {
        x = margin;
        // Rows step by the tallest picture in them plus the label strip and a margin.
        y += rowHeight + labelHeight + margin;
        rowHeight = 0;
    };

    for (int i = 0; i < cells.size(); ++i)
    {
        const auto& cell = cells.getReference (i);
        // Width and height are scaled here, while the slot is at least 90 wide so that its label
        // has room.
        const int w = cell.picture.getWidth() * cell.scale, h = cell.picture.getHeight() * cell.scale;
        const int cellWidth = juce::jmax (w, minimumCellWidth);

        if (cell.sectionTitle.isNotEmpty())
        {
            // A title opens a new row unless it comes on the first cell, and its title band pushes
            // the cell down by 22.
            if (i > 0)
                newRow();

            titles.add ({ cell.sectionTitle, y });
            y += titleHeight;
        }
        else if (x + cellWidth > sheetWidth - margin && x > margin)
        {
            newRow();
        }

        placements.add ({ { x, y, w, h }, i });
        x += cellWidth + margin;
        rowHeight = juce::jmax (rowHeight, h);
    }

    // The height comes from the walk above: the last row's top, its tallest picture, its labels
    // and a bottom margin.
    juce::Image sheet (juce::Image::RGB, sheetWidth, y + rowHeight + labelHeight + margin, true);
    juce::Graphics g (sheet);
    g.fillAll (sheetColour);

    for (const auto& title : titles)
    {
        g.setColour (titleColour);
        g.setFont (juce::Font (15.0f, juce::Font::bold));
        g.drawText (title.text, margin, title.y, sheetWidth - 2 * margin, titleHeight - 4, juce::Justification::centredLeft, false);
    }

    g.setFont (11.0f);

    for (const auto& placement : placements)
    {
        const auto& cell = cells.getReference (placement.cell);
        const auto area = placement.area;

        g.setColour (cellColour);
        g.fillRect (area);
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.drawImage (cell.picture, area.toFloat());
        g.setColour (cellOutline);
        // The outline is drawn one pixel outside the picture, so it covers no pixel of it.
        g.drawRect (area.expanded (1));

        g.setColour (labelColour);
        // The label sits under the picture, at least 90 wide, and is cut short with an ellipsis
        // when it does not fit.
        g.drawText (cell.label, area.getX(), area.getBottom() + 2, juce::jmax (area.getWidth(), minimumCellWidth), labelHeight - 2,
                    juce::Justification::centredLeft, true);
    }

    return sheet;
}
