#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    void recessedPanel (juce::Graphics& g, juce::Rectangle<float> area, float corner, float depth)
    {
        g.setColour (juce::Colours::black.withAlpha (0.18f * depth));
        g.fillRoundedRectangle (area, corner);
        skin::drawBevel (g, area, corner, juce::Colours::black.withAlpha (0.55f * depth), juce::Colours::white.withAlpha (0.12f * depth));
    }

    // Blends the first columns of a band into the columns one repeat further on,
    // so that the band can be drawn with its left part twice, side by side.
    void blendLeftColumnsInto (juce::Image& image, int repeatWidth, int blendWidth)
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
        for (int y = 0; y < image.getHeight(); ++y)
        {
            for (int x = 0; x < blendWidth; ++x)
            {
                const float weight = 1.0f - (float) x / (float) blendWidth;
                const auto own = pixels.getPixelColour (x, y);
                const auto further = pixels.getPixelColour (x + repeatWidth, y);
                pixels.setPixelColour (x, y, own.interpolatedWith (further, weight));
            }
        }
    }

    void drawWalnutTrim (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed)
    {
        skin::fillWalnut (image, area, seed);
        juce::Graphics g (image);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.fillRect (area.withHeight (1));
        g.setColour (juce::Colours::black.withAlpha (0.6f));
        g.fillRect (area.withTop (area.getBottom() - 1));
    }
}

void paintOrganFace (juce::Image& image)
{
    // The band behind the organ's controls, drawn 100 px to the right of the page's
    // edge with its own first 100 columns repeated before it. In the band's own
    // coordinates: the knobs stand in rows 24..104 from x 272, the switches in rows
    // 118..152 from x 250 (66 px apart), the drawbars leave their slots at row 200.
    const int w = image.getWidth();
    skin::fillBrushedMetal (image, image.getBounds(), palette::panelMetal.darker (0.15f), 10.0f, 976);
    drawWalnutTrim (image, { 0, 184, w, 12 }, 221);

    juce::Graphics g (image);
    recessedPanel (g, { 256.0f, 20.0f, 560.0f, 88.0f }, 4.0f, 0.8f);
    recessedPanel (g, { 236.0f, 114.0f, 604.0f, 42.0f }, 4.0f, 1.0f);

    // The drawbar bed: a black rail with a slot for each of the nine drawbars.
    skin::fillVertical (g, { 0.0f, 196.0f, (float) w, 25.0f }, Colour (0xff0d0d0e), Colour (0xff1b1c1e));
    for (int k = 0; k < 9; ++k)
    {
        const juce::Rectangle<float> slot (258.0f + 66.0f * (float) k, 199.0f, 37.0f, 22.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (slot, 2.0f);
        skin::drawBevel (g, slot, 2.0f, juce::Colours::black, juce::Colours::white.withAlpha (0.18f));
    }
    g.setColour (juce::Colours::white.withAlpha (0.1f));
    g.fillRect (0.0f, 196.0f, (float) w, 1.0f);

    g.setColour (juce::Colours::black.withAlpha (0.5f));
    g.fillRect (0, 0, w, 1);

    blendLeftColumnsInto (image, 100, 24);
}

void paintSynthFace (juce::Image& image)
{
    // The page shows rows 0..141 stretched to 198 rows, with column 960..969
    // stretched to the page's right edge, and under it the strip of rows 142..165
    // stretched to the page's width. The rest of the picture is never shown.
    constexpr int headerWidth = 970, headerHeight = 142, stripHeight = 24;
    image.clear (image.getBounds(), palette::body);
    skin::fillBrushedMetal (image, { 0, 0, headerWidth, headerHeight }, palette::panelMetal.darker (0.1f), 10.0f, 1006);

    juce::Graphics g (image);
    const float stretch = 198.0f / (float) headerHeight;   // page rows to picture rows
    const auto pageArea = [stretch] (float x, float y, float w, float h)
    {
        return juce::Rectangle<float> (x, y / stretch, w, h / stretch);
    };

    // The bay of the display on the left and the channel section beside it.
    recessedPanel (g, pageArea (6.0f, 6.0f, 292.0f, 186.0f), 3.0f, 1.2f);
    recessedPanel (g, pageArea (310.0f, 6.0f, 150.0f, 186.0f), 3.0f, 0.7f);
    recessedPanel (g, pageArea (470.0f, 6.0f, 160.0f, 186.0f), 3.0f, 0.7f);
    recessedPanel (g, pageArea (640.0f, 6.0f, 160.0f, 186.0f), 3.0f, 0.7f);

    // A vent of vertical slots on the right: it survives the vertical stretch.
    for (float x = 824.0f; x < 940.0f; x += 6.0f)
    {
        const auto slot = pageArea (x, 40.0f, 3.0f, 118.0f);
        g.setColour (juce::Colours::black.withAlpha (0.75f));
        g.fillRect (slot);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRect (slot.withX (x + 3.0f).withWidth (1.0f));
    }
    g.setColour (palette::accent.withAlpha (0.7f));
    g.fillRect (pageArea (824.0f, 170.0f, 114.0f, 3.0f));

    // The strip under the header, the same all along its length.
    const juce::Rectangle<float> strip (0.0f, (float) headerHeight, (float) headerWidth, (float) stripHeight);
    skin::fillVertical (g, strip, Colour (0xff2b2e33), Colour (0xff0f1012));
    g.setColour (juce::Colours::white.withAlpha (0.2f));
    g.fillRect (strip.withHeight (1.0f));
    g.setColour (juce::Colours::black);
    g.fillRect (strip.withTop (strip.getBottom() - 2.0f));
    g.setColour (palette::accent.withAlpha (0.5f));
    g.fillRect (strip.withTop (strip.getCentreY()).withHeight (1.0f));
}

void paintMiniatureBackground (juce::Image& image)
{
    // One channel's controls at half size: the channel number at the top left, the
    // wheel markers' slots at x 18 and 33, nine slider slots from x 47 at 14 px with
    // a level bar 7 px right of each slider.
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    skin::fillVertical (g, area, Colour (0xff2a2d32), Colour (0xff17181b), 4.0f);
    skin::drawBevel (g, area, 4.0f, juce::Colours::white.withAlpha (0.2f), juce::Colours::black);

    for (float x : { 18.0f, 33.0f })
    {
        const juce::Rectangle<float> slot (x - 2.0f, 30.0f, 4.0f, 40.0f);
        g.setColour (juce::Colours::black);
        g.fillRoundedRectangle (slot, 2.0f);
        skin::drawBevel (g, slot, 2.0f, juce::Colours::black, juce::Colours::white.withAlpha (0.15f));
    }

    for (int i = 0; i < 9; ++i)
    {
        const float x = 47.0f + 14.0f * (float) i;
        const juce::Rectangle<float> groove (x + 2.0f, 20.0f, 2.0f, 44.0f);
        g.setColour (juce::Colours::black);
        g.fillRect (groove);
        g.setColour (juce::Colours::white.withAlpha (0.12f));
        g.fillRect (groove.withX (groove.getRight()).withWidth (1.0f));

        const juce::Rectangle<float> well (x + 6.0f, 17.0f, 5.0f, 44.0f);
        g.setColour (Colour (0xff0c0d0f));
        g.fillRect (well);
        skin::drawBevel (g, well, 0.0f, juce::Colours::black, juce::Colours::white.withAlpha (0.12f));
    }

    // Ticks of the slider scale.
    g.setColour (juce::Colours::white.withAlpha (0.18f));
    for (float y = 24.0f; y <= 60.0f; y += 9.0f)
        g.fillRect (44.0f, y, 2.0f, 1.0f);
}
