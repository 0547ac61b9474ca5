/*
 * Lays out a list of pictures on one review sheet, each scaled by displayScale and flowed left to
 * right into rows that wrap at the sheet's width, with its name and pixel size under it. The work
 * takes two passes over the pictures. The first pass records a Placement for each picture and
 * tracks the tallest picture of the current row, because the sheet's height is only known once the
 * last row is placed. The second pass draws onto the finished sheet.
 */
#include "ContactSheet.h"

namespace
{
    constexpr int sheetWidth = 1600;
    constexpr int margin = 20;
    constexpr int labelHeight = 16;

    // Small pictures are shown enlarged, the widest ones reduced to the sheet.
    float displayScale (const juce::Image& image)
    {
        // A picture 40 x 20 gets fit 1560 / 40 = 39 and enlarge 3, so 3 wins. One 2000 px wide
        // gets fit 0.78 and enlarge 1, so it is reduced to 0.78.
        const float fit = (float) (sheetWidth - 2 * margin) / (float) image.getWidth();
        const float enlarge = juce::jmax (image.getWidth(), image.getHeight()) <= 60 ? 3.0f : 1.0f;
        return juce::jmin (fit, enlarge);
    }

    struct Placement
    {
        juce::Rectangle<int> area;
        int index;
    };
}

juce::Image makeContactSheet (const juce::Array<juce::Image>& images, const juce::StringArray& names)
{
    // Flow the pictures into rows, each with its name and size under it.
    juce::Array<Placement> placements;
    int x = margin, y = margin, rowHeight = 0;

    for (int i = 0; i < images.size(); ++i)
    {
        const float scale = displayScale (images[i]);
        const int w = juce::roundToInt ((float) images[i].getWidth() * scale);
        const int h = juce::roundToInt ((float) images[i].getHeight() * scale);
        // The cell is never narrower than 150 px, so a tiny picture still leaves room for its
        // label, which uses the same width.
        const int cellWidth = juce::jmax (w, 150);

        // Wraps only when the row already holds a picture, so a row never comes out empty. For
        // example, at x 1450 a 150 px cell would end at 1600, past 1580, so it starts the next
        // row.
        if (x + cellWidth > sheetWidth - margin && x > margin)
        {
            x = margin;
            // The next row starts below the tallest picture of this row, its label and a margin.
            y += rowHeight + labelHeight + margin;
            rowHeight = 0;
        }

        placements.add ({ { x, y, w, h }, i });
        x += cellWidth + margin;
        rowHeight = juce::jmax (rowHeight, h);
    }

    // Closes the last row the same way a wrap would, so the bottom margin matches the top one.
    const int sheetHeight = y + rowHeight + labelHeight + margin;
    juce::Image sheet (juce::Image::RGB, sheetWidth, sheetHeight, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xff2b2c2f));
    g.setFont (12.0f);

    for (auto& placement : placements)
    {
        const auto& image = images[placement.index];
        const auto area = placement.area;

        // A checkerboard behind the picture shows where it is transparent.
        g.fillCheckerBoard (area.toFloat(), 6.0f, 6.0f, juce::Colour (0xff3a3a3d), juce::Colour (0xff444448));
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        g.drawImage (image, area.toFloat());

        g.setColour (juce::Colour (0xffd8d8d8));
        g.drawText (names[placement.index] + "  " + juce::String (image.getWidth()) + " x " + juce::String (image.getHeight()),
                    area.getX(), area.getBottom() + 2, juce::jmax (area.getWidth(), 150), labelHeight - 2,
                    juce::Justification::centredLeft, true);
    }

    return sheet;
}
