/*
 * Paints the meter and slider pictures: the note meter's lit bar, the level-bar frame strip and
 * the rate slider with its arrows plain or lit. meterColourAt turns a height fraction into a
 * green, amber and red ramp for the meter bar, and drawArrowButton paints both end buttons of the
 * slider over its track. The painters assume fixed widths: 3 px for the meter bar and 200 px for
 * the slider.
 */
#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    // Green at the bottom, amber above, red at the top.
    Colour meterColourAt (float heightFraction)
    {
        // Three ramps: 0 to 0.65 runs from green to yellow-green, 0.65 to 0.88 from yellow-green
        // to amber, then amber to red at 1.0; for example, 0.5 lies about 77% of the way to
        // yellow-green.
        if (heightFraction < 0.65f)
            return palette::lampGreen.interpolatedWith (Colour (0xffb8d636), heightFraction / 0.65f);
        if (heightFraction < 0.88f)
            return Colour (0xffb8d636).interpolatedWith (palette::lampAmber, (heightFraction - 0.65f) / 0.23f);
        return palette::lampAmber.interpolatedWith (palette::lampRed, (heightFraction - 0.88f) / 0.12f);
    }

    void drawArrowButton (juce::Graphics& g, juce::Rectangle<float> box, skin::Direction direction, bool lit)
    {
        if (lit)
        {
            skin::fillVertical (g, box, palette::accentGlow, palette::accent, 2.0f);
            skin::drawBevel (g, box, 2.0f, juce::Colours::white.withAlpha (0.6f), palette::accentDeep);
        }
        else
        {
            skin::drawMouldedFace (g, box, 2.0f, Colour (0xff30333a));
        }
        skin::fillArrow (g, box.withSizeKeepingCentre (6.0f, 8.0f), direction, lit ? juce::Colours::white : Colour (0xffc9ced6));
    }
}

void paintMeterBar (juce::Image& image)
{
    // The lit bar of a note meter, in LED segments of three rows.
    juce::Graphics g (image);
    const int height = image.getHeight();
    for (int y = 0; y < height; ++y)
    {
        // Row 0 maps to 1.0 (red) and the bottom row to 0.0 (green); with 107 rows, row 53 lands
        // on 0.5.
        const auto colour = meterColourAt (1.0f - (float) y / (float) (height - 1));
        // Every third row is a dark gap, so each segment has two lit rows, and column 1 takes a
        // lighter shade than columns 0 and 2 to round the segment.
        const bool gap = y % 3 == 2;
        g.setColour (gap ? colour.darker (1.4f) : colour.darker (0.25f));
        g.fillRect (0, y, 3, 1);
        g.setColour (gap ? colour.darker (1.0f) : colour.brighter (0.25f));
        g.fillRect (1, y, 1, 1);
    }
}

void paintLevelBarStrip (juce::Image& image)
{
    // Eleven frames of 3 px: frame f lights the lowest f of ten segments.
    skin::forEachFrame (image, 11, 3, 3, 0, [&image] (juce::Graphics& g, int frame)
    {
        const int height = image.getHeight();
        g.fillAll (Colour (0xff0c0d0f));
        for (int segment = 0; segment < 10; ++segment)
        {
            // Segments sit on a 4-px pitch up from the bottom, 3 px tall with a 1-px gap; in a
            // 42-px image, segment 0 covers rows 37 to 39 and segment 9 rows 1 to 3. Frame 0
            // lights none and frame 10 lights all ten.
            const int y = height - 1 - 4 * (segment + 1);
            const bool lit = segment < frame;
            g.setColour (lit ? palette::accent.interpolatedWith (palette::accentGlow, (float) segment / 12.0f)
                             : Colour (0xff1d2127));
            g.fillRect (0, y, 3, 3);
        }
    });
}

void paintRateSlider (juce::Image& image, bool arrowsLit)
{
    // Arrow buttons at both ends; between them the value bar, which the slider
    // hides to the right of its value.
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    g.fillAll (Colour (0xff0e0f11));

    const juce::Rectangle<float> track (18.0f, 1.0f, 164.0f, 16.0f);
    skin::fillVertical (g, track, Colour (0xff4fa7f2), Colour (0xff155ea8));
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.fillRect (track.withHeight (6.0f));
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // Ticks every 16.4 px split the 164-px track into ten parts, giving nine ticks from x 34.4 to
    // 165.6.
    for (float x = track.getX() + 16.4f; x < track.getRight() - 1.0f; x += 16.4f)
        g.fillRect (x, track.getBottom() - 4.0f, 1.0f, 3.0f);

    drawArrowButton (g, { 0.0f, 0.0f, 18.0f, 18.0f }, skin::Direction::left, arrowsLit);
    drawArrowButton (g, { 182.0f, 0.0f, 18.0f, 18.0f }, skin::Direction::right, arrowsLit);
    // Drawn last, so the outer bevel lies over the arrow buttons too.
    skin::drawBevel (g, area, 2.0f, juce::Colours::black, juce::Colours::white.withAlpha (0.15f));
}
