#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"
#include "SoundPictograms.h"

namespace
{
    using juce::Colour;

    // Backlit glass in its bezel, with the faint grid of the unlit dots.
    void drawGlass (juce::Graphics& g, juce::Rectangle<int> area, Colour top, Colour bottom, Colour grid, float corner)
    {
        const auto glass = area.toFloat();
        g.setColour (Colour (0xff0b0d0a));
        g.fillRoundedRectangle (glass, corner + 1.0f);
        const auto lit = glass.reduced (2.0f);
        skin::fillVertical (g, lit, top, bottom, corner);

        // The backlight falls off towards the corners.
        g.setGradientFill (juce::ColourGradient (Colour (0x00000000), lit.getCentreX(), lit.getCentreY(),
                                                 Colour (0x30000000), lit.getX(), lit.getY(), true));
        g.fillRoundedRectangle (lit, corner);

        g.setColour (grid);
        for (float x = lit.getX() + 1.0f; x < lit.getRight(); x += 2.0f)
            g.fillRect (x, lit.getY(), 1.0f, lit.getHeight());
        for (float y = lit.getY() + 1.0f; y < lit.getBottom(); y += 2.0f)
            g.fillRect (lit.getX(), y, lit.getWidth(), 1.0f);

        skin::drawBevel (g, lit, corner, juce::Colours::black.withAlpha (0.45f), juce::Colours::white.withAlpha (0.12f));
    }

    void drawPictogramDots (juce::Graphics& g, int column, int row, juce::Rectangle<int> area, int pitch, Colour ink)
    {
        skin::drawDotMatrix (g, area, pitch, pitch, ink, [column, row] (juce::Graphics& mask, juce::Rectangle<float> box)
        {
            drawCellPictogram (mask, column, row, box);
        });
    }

    // One screen of the display. The display lays a dark band with the program's
    // name over rows 26 to 52, so the family picture sits below it.
    void paintScreen (juce::Graphics& g, int column, int row)
    {
        drawGlass (g, { 0, 0, 212, 103 }, palette::lcdGlassTop, palette::lcdGlassBottom, Colour (0x0e2a4020), 3.0f);
        if (cellHasPictogram (column, row))
            drawPictogramDots (g, column, row, { 8, 55, 196, 44 }, 2, palette::lcdInk);
    }

    void paintIcon (juce::Graphics& g, int column, int row)
    {
        if (! cellHasPictogram (column, row))
            return;
        drawGlass (g, { 0, 0, 49, 24 }, palette::lcdGlassTop, palette::lcdGlassBottom, Colour (0x0a2a4020), 2.0f);
        drawPictogramDots (g, column, row, { 4, 3, 41, 18 }, 1, palette::lcdInk);
    }
}

void paintLcdSheet (juce::Image& image)
{
    // 21 columns by 5 rows of 212 x 103 screens, no gap between them.
    skin::CellGrid grid;
    grid.columns = 21;
    grid.rows = 5;
    grid.cellWidth = grid.pitchX = 212;
    grid.cellHeight = grid.pitchY = 103;
    skin::forEachCell (image, grid, paintScreen);
}

void paintCategoryIcons (juce::Image& image)
{
    // 21 columns by 5 rows of cells 50 x 25; each icon fills the cell but its last
    // column and row.
    skin::CellGrid grid;
    grid.columns = 21;
    grid.rows = 5;
    grid.cellWidth = 49;
    grid.cellHeight = 24;
    grid.pitchX = 50;
    grid.pitchY = 25;
    skin::forEachCell (image, grid, paintIcon);
}

void paintSmallScreen (juce::Image& image)
{
    // The selector pages' display writes light text on it, so it is lit in negative:
    // a deep green glass with a faint glow.
    juce::Graphics g (image);
    drawGlass (g, image.getBounds(), palette::lcdNightTop, palette::lcdNightBottom, Colour (0x12000000), 3.0f);

    g.setColour (Colour (0xff7fd6a6).withAlpha (0.22f));
    for (float x = 8.0f; x < 208.0f; x += 3.0f)
        g.fillRect (x, 23.0f, 1.5f, 1.0f);
}
