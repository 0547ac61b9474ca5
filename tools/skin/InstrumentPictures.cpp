/*
 * Draws the maker's wordmark as a logo and a front view of the whole instrument, using the shared
 * skin drawing helpers and palette. The logo is centred using wordmarkWidth, then given an offset
 * shadow layer, then the wordmark itself is drawn over it. The portrait is built in layers, each
 * painted over the one before: backdrop, then metal panel, then controls, then keys, and last the
 * walnut cheeks. So what comes later covers what came before.
 */
#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    // "BRENNICK" in silver and the model in the accent, on one baseline.
    void drawWordmark (juce::Graphics& g, juce::Point<float> topLeft, float capHeight, float strokeWidth)
    {
        // The model name starts at the maker's width plus a gap of 0.55 cap heights. wordmarkWidth
        // and the shadow in paintLogo repeat this sum, so all three must change together.
        const float makerWidth = skin::letteringWidth ("BRENNICK", capHeight);
        const float gap = capHeight * 0.55f;
        g.setColour (Colour (0xffd9dde2));
        skin::drawLettering (g, "BRENNICK", topLeft, capHeight, strokeWidth);
        g.setColour (palette::accentGlow);
        skin::drawLettering (g, "ZT6", topLeft.translated (makerWidth + gap, 0.0f), capHeight, strokeWidth * 1.25f);
    }

    float wordmarkWidth (float capHeight)
    {
        return skin::letteringWidth ("BRENNICK", capHeight) + capHeight * 0.55f + skin::letteringWidth ("ZT6", capHeight);
    }

    void drawKeys (juce::Graphics& g, juce::Rectangle<float> bed, int whiteKeys)
    {
        // The bed is shared evenly among the white keys. Each key is drawn 1 px narrower, which
        // leaves a dark gap. With a 360 px bed and 36 keys, each key takes 10 px and is drawn 9 px
        // wide.
        const float keyWidth = bed.getWidth() / (float) whiteKeys;
        for (int i = 0; i < whiteKeys; ++i)
        {
            const juce::Rectangle<float> key (bed.getX() + keyWidth * (float) i, bed.getY(), keyWidth - 1.0f, bed.getHeight());
            skin::fillVertical (g, key, palette::ivoryShade, palette::ivory, 1.0f);
            g.setColour (Colour (0xffbfb59f));
            g.fillRect (key.withTop (key.getBottom() - 3.0f));
        }

        // Indexed by white key modulo 7, starting from the first white key. Two entries are false,
        // so each group of seven white keys carries five black keys.
        const bool hasBlackAfter[] = { true, true, false, true, true, true, false };
        // Stops one short of the last white key, so no black key overhangs the end of the bed.
        for (int i = 0; i < whiteKeys - 1; ++i)
        {
            if (! hasBlackAfter[i % 7])
                continue;
            // A black key spans from 0.68 to 1.30 white keys past key i, straddling the boundary.
            // With 10 px keys, i = 0 gives x 6.8 to 13.
            const juce::Rectangle<float> key (bed.getX() + keyWidth * ((float) i + 0.68f), bed.getY(), keyWidth * 0.62f, bed.getHeight() * 0.6f);
            skin::fillVertical (g, key, palette::ebony, palette::ebonyLight, 1.0f);
        }

        // Darkens the top 10 px of all keys, where they pass under the panel.
        g.setGradientFill (juce::ColourGradient (Colour (0x70000000), 0.0f, bed.getY(), Colour (0x00000000), 0.0f, bed.getY() + 10.0f, false));
        g.fillRect (bed.withHeight (10.0f));
    }

    void drawCheek (juce::Image& image, juce::Rectangle<int> area, juce::int64 seed)
    {
        // fillWalnut works on the image itself, so the Graphics for the bevel is only made after
        // the wood is in place.
        skin::fillWalnut (image, area, seed);
        juce::Graphics g (image);
        skin::drawBevel (g, area.toFloat(), 3.0f, juce::Colours::white.withAlpha (0.25f), juce::Colours::black.withAlpha (0.7f));
    }
}

void paintLogo (juce::Image& image)
{
    // Shown at about 0.4 of its size over the header's brushed panel.
    juce::Graphics g (image);
    const float capHeight = 42.0f, stroke = 6.5f;
    // Centres the whole wordmark across the picture and the cap height down it.
    const float x = ((float) image.getWidth() - wordmarkWidth (capHeight)) * 0.5f;
    const float y = ((float) image.getHeight() - capHeight) * 0.5f;

    // Engraved: a dark shadow below and right of the letters.
    juce::Graphics::ScopedSaveState state (g);
    g.setOpacity (0.6f);
    {
        // The letters are drawn opaque into their own transparent layer, and that layer is then
        // composited at 0.6. Where strokes overlap, the shadow stays one even shade instead of
        // darkening twice.
        juce::Image shadow (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        juce::Graphics sg (shadow);
        sg.setColour (juce::Colours::black);
        skin::drawLettering (sg, "BRENNICK", { x, y }, capHeight, stroke);
        skin::drawLettering (sg, "ZT6", { x + skin::letteringWidth ("BRENNICK", capHeight) + capHeight * 0.55f, y }, capHeight, stroke * 1.25f);
        // The shadow is drawn 2 px right of and 2 px below the letters.
        g.drawImageAt (shadow, 2, 2);
    }
    // Restores full opacity before the wordmark itself is drawn.
    g.setOpacity (1.0f);
    drawWordmark (g, { x, y }, capHeight, stroke);
}

void paintInstrumentPortrait (juce::Image& image)
{
    // The instrument on a dark stage, seen from the front and a little above.
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    {
        juce::Graphics g (image);
        g.setGradientFill (juce::ColourGradient (Colour (0xff2c3036), w * 0.5f, h * 0.35f, Colour (0xff08090a), 0.0f, h, true));
        g.fillAll();

        // Floor shadow.
        g.setGradientFill (juce::ColourGradient (Colour (0xc0000000), w * 0.5f, 300.0f, Colour (0x00000000), w * 0.5f + 250.0f, 300.0f, true));
        g.fillEllipse (10.0f, 282.0f, w - 20.0f, 40.0f);
    }

    // The control panel, tilted towards the viewer.
    juce::Path panel;
    // The top edge is inset 52 px and the bottom edge 34 px, which makes the panel read as tilted
    // back.
    panel.addQuadrilateral (52.0f, 112.0f, w - 52.0f, 112.0f, w - 34.0f, 196.0f, 34.0f, 196.0f);
    {
        // fillBrushedMetal fills a fixed rectangle, so it is drawn into a separate layer and then
        // composited through the panel's clip. The inner block ends the clip before the outline
        // and the controls are drawn.
        juce::Image metal (juce::Image::ARGB, image.getWidth(), image.getHeight(), true);
        skin::fillBrushedMetal (metal, { 30, 110, 440, 90 }, palette::panelMetal, 10.0f, 500);
        juce::Graphics g (image);
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (panel);
        g.drawImageAt (metal, 0, 0);
    }

    juce::Graphics g (image);
    g.setColour (juce::Colours::white.withAlpha (0.25f));
    g.strokePath (panel, juce::PathStrokeType (1.0f));

    // Display, knobs, sliders and the lit buttons.
    const juce::Rectangle<float> display (170.0f, 124.0f, 120.0f, 48.0f);
    g.setColour (Colour (0xff0b0d0a));
    g.fillRoundedRectangle (display.expanded (3.0f), 3.0f);
    skin::fillVertical (g, display, palette::lcdGlassTop, palette::lcdGlassBottom, 2.0f);
    g.setColour (palette::lcdInk);
    g.fillRect (display.getX() + 8.0f, display.getY() + 8.0f, 60.0f, 5.0f);
    g.fillRect (display.getX() + 8.0f, display.getY() + 18.0f, 90.0f, 8.0f);
    g.fillRect (display.getX() + 8.0f, display.getY() + 32.0f, 40.0f, 4.0f);

    for (int i = 0; i < 4; ++i)
    {
        // 0.01745 turns degrees into radians. The upper row turns -120, -50, 20 and 90 degrees,
        // and the lower row 40, -10, -60 and -110.
        skin::drawKnob (g, { 74.0f + 24.0f * (float) i, 140.0f }, 9.0f, (-120.0f + 70.0f * (float) i) * 0.01745f);
        skin::drawKnob (g, { 74.0f + 24.0f * (float) i, 170.0f }, 9.0f, (40.0f - 50.0f * (float) i) * 0.01745f);
    }
    for (int i = 0; i < 6; ++i)
    {
        const float x = 318.0f + 14.0f * (float) i;
        g.setColour (juce::Colours::black);
        g.fillRect (x, 126.0f, 3.0f, 44.0f);
        // Slider caps sit at staggered heights: i = 0 is at y 150 and i = 1 at about 150 - 14 ×
        // 0.89 = 137.5.
        skin::drawMouldedFace (g, { x - 4.0f, 150.0f - 14.0f * std::abs (std::sin ((float) i * 1.1f)), 11.0f, 7.0f }, 1.5f, Colour (0xff2e3035));
    }
    for (int i = 0; i < 4; ++i)
    {
        // Buttons step 14 px down, alternately shifted 10 px right. Only the lenses of even
        // buttons are lit.
        const juce::Rectangle<float> button (412.0f + 10.0f * (float) (i % 2), 128.0f + 14.0f * (float) i, 22.0f, 9.0f);
        skin::drawMouldedFace (g, button, 2.0f, Colour (0xff2a2c31));
        skin::drawLampLens (g, button.withSizeKeepingCentre (4.0f, 4.0f).withX (button.getX() + 3.0f), palette::accent, i % 2 == 0);
    }
    drawWordmark (g, { 176.0f, 180.0f }, 9.0f, 1.5f);

    // Key bed and keys, the front rail below them.
    g.setColour (Colour (0xff0c0c0d));
    // A dark slip between the panel's lower edge at y 196 and the keys at y 204.
    g.fillRect (34.0f, 196.0f, w - 68.0f, 10.0f);
    drawKeys (g, { 40.0f, 204.0f, w - 80.0f, 66.0f }, 36);
    skin::fillVertical (g, { 34.0f, 270.0f, w - 68.0f, 16.0f }, Colour (0xff2a2c30), Colour (0xff101113));
    g.setColour (juce::Colours::white.withAlpha (0.15f));
    g.fillRect (34.0f, 270.0f, w - 68.0f, 1.0f);

    // The cheeks are drawn last, so they cover the ends of the panel, keys and rail. The second
    // cheek mirrors the first at w - 40.
    drawCheek (image, { 18, 108, 22, 180 }, 31);
    drawCheek (image, { (int) w - 40, 108, 22, 180 }, 32);
}
