#include "SkinDrawing.h"
#include "SkinFamilies.h"
#include "SkinPalette.h"

namespace
{
    using juce::Colour;

    // A border band is described by its colours from the outer edge inwards, once
    // for the sides that face the light (top, left) and once for the others.
    struct BandProfile
    {
        std::vector<Colour> lit, shaded;

        Colour at (float depth, float litWeight) const
        {
            const auto pick = [depth] (const std::vector<Colour>& colours)
            {
                const int last = (int) colours.size() - 1;
                const float d = juce::jlimit (0.0f, (float) last, depth);
                const int i = juce::jmin ((int) d, last - 1);
                return colours[(size_t) i].interpolatedWith (colours[(size_t) i + 1], d - (float) i);
            };
            return pick (shaded).interpolatedWith (pick (lit), litWeight);
        }
    };

    // The panel's 7-px border: a dark outline, a bright rim, the bevel, then a
    // groove that the brushed surface covers on a panel and that shows on a frame.
    const BandProfile panelBand {
        { Colour (0xff0b0b0c), Colour (0xffa9aeb6), Colour (0xff858a92), Colour (0xff676c74), Colour (0xff4f545b), Colour (0xff1b1c1f), Colour (0xff292b2f) },
        { Colour (0xff0b0b0c), Colour (0xff43474d), Colour (0xff383b41), Colour (0xff303338), Colour (0xff282a2f), Colour (0xff151618), Colour (0xff292b2f) } };

    // The box border: 4 px of bezel around what it frames.
    const BandProfile boxBand {
        { Colour (0xff0c0c0d), Colour (0xff9ba1a9), Colour (0xff5f646b), Colour (0xff151618) },
        { Colour (0xff0c0c0d), Colour (0xff3e4147), Colour (0xff2f3237), Colour (0xff151618) } };

    bool isLit (Side side) { return side == Side::top || side == Side::left; }

    void paintBandEdge (juce::Image& image, Side side, const BandProfile& band)
    {
        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        const int w = image.getWidth(), h = image.getHeight();
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                const int depth = side == Side::top ? y : side == Side::bottom ? h - 1 - y
                                : side == Side::left ? x : w - 1 - x;
                pixels.setPixelColour (x, y, band.at ((float) depth, isLit (side) ? 1.0f : 0.0f));
            }
        }
    }

    // A rounded corner of the band: depth is measured from the outer arc. Pixels
    // outside the arc take outsideColour, pixels inside the band's inner edge are
    // left clear when clearInside is set.
    void paintBandCorner (juce::Image& image, Corner corner, const BandProfile& band, float radius,
                          Colour outsideColour, bool clearInside)
    {
        const int w = image.getWidth(), h = image.getHeight();
        const bool right = corner == Corner::topRight || corner == Corner::bottomRight;
        const bool bottom = corner == Corner::bottomLeft || corner == Corner::bottomRight;
        const float bandWidth = (float) band.lit.size();

        juce::Image::BitmapData pixels (image, juce::Image::BitmapData::writeOnly);
        for (int y = 0; y < h; ++y)
        {
            for (int x = 0; x < w; ++x)
            {
                // Work as if this were the top-left corner.
                const float px = (float) (right ? w - 1 - x : x) + 0.5f;
                const float py = (float) (bottom ? h - 1 - y : y) + 0.5f;
                const float dx = juce::jmin (0.0f, px - radius), dy = juce::jmin (0.0f, py - radius);
                const float distance = std::sqrt (dx * dx + dy * dy);
                const float depth = distance > 0.0f ? radius - distance : juce::jmin (px, py);

                // Which way the band faces here: towards the top/left light or away.
                const float towardsTop = distance > 0.0f ? -dy / distance : (py < px ? 1.0f : 0.0f);
                const float towardsLeft = distance > 0.0f ? -dx / distance : (px <= py ? 1.0f : 0.0f);
                const float topLit = bottom ? 0.0f : 1.0f, leftLit = right ? 0.0f : 1.0f;
                const float litWeight = (towardsTop * topLit + towardsLeft * leftLit) / juce::jmax (0.001f, towardsTop + towardsLeft);

                // depth is taken at the pixel's centre: a pixel on a straight edge lies
                // half a pixel deep, like row 0 of the straight edge pictures.
                auto colour = band.at (depth - 0.5f, litWeight);
                const float outerCoverage = juce::jlimit (0.0f, 1.0f, depth + 0.5f);
                colour = outsideColour.interpolatedWith (colour, outerCoverage);

                if (clearInside)
                    colour = colour.withMultipliedAlpha (juce::jlimit (0.0f, 1.0f, bandWidth + 0.5f - depth));

                pixels.setPixelColour (x, y, colour);
            }
        }
    }
}

void paintPanelEdge (juce::Image& image, Side side)
{
    paintBandEdge (image, side, panelBand);
}

void paintPanelCorner (juce::Image& image, Corner corner)
{
    // The corners lie over the straight edges, which run to the panel's ends, so
    // they are opaque: outside the rounding they show the editor's own colour.
    paintBandCorner (image, corner, panelBand, 6.5f, palette::body, false);
}

void paintBoxEdge (juce::Image& image, Side side)
{
    paintBandEdge (image, side, boxBand);
}

void paintBoxCorner (juce::Image& image, Corner corner)
{
    paintBandCorner (image, corner, boxBand, 8.0f, juce::Colours::transparentBlack, true);
}

void paintPanelRows (juce::Image& image)
{
    skin::fillBrushedMetal (image, image.getBounds(), palette::panelMetal, 11.0f, 1009);
}

void paintPanelOverlay (juce::Image& image)
{
    // Stretched over the whole panel: a sheen from above, shade towards the
    // bottom and the sides.
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();

    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.10f), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, h * 0.3f, false));
    g.fillRect (0.0f, 0.0f, w, h * 0.3f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), 0.0f, h * 0.55f,
                                             juce::Colours::black.withAlpha (0.32f), 0.0f, h, false));
    g.fillRect (0.0f, h * 0.55f, w, h * 0.45f);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.22f), 0.0f, 0.0f,
                                             juce::Colours::black.withAlpha (0.0f), w * 0.08f, 0.0f, false));
    g.fillRect (0.0f, 0.0f, w * 0.08f, h);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), w * 0.92f, 0.0f,
                                             juce::Colours::black.withAlpha (0.22f), w, 0.0f, false));
    g.fillRect (w * 0.92f, 0.0f, w * 0.08f, h);
}

void paintWoodSide (juce::Image& image)
{
    skin::fillWalnut (image, image.getBounds(), 2205);
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();

    // A rounded cheek under a lacquer: darker towards its edges, a long highlight.
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.45f), 0.0f, 0.0f,
                                             juce::Colours::black.withAlpha (0.0f), w * 0.35f, 0.0f, false));
    g.fillRect (0.0f, 0.0f, w * 0.35f, h);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), w * 0.65f, 0.0f,
                                             juce::Colours::black.withAlpha (0.45f), w, 0.0f, false));
    g.fillRect (w * 0.65f, 0.0f, w * 0.35f, h);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.fillRect (w * 0.38f, 0.0f, 2.0f, h);
}

void paintListBackground (juce::Image& image)
{
    juce::Graphics g (image);
    const auto area = image.getBounds().toFloat();
    skin::fillVertical (g, area, Colour (0xff1d2229), Colour (0xff0e1013));

    // Glass: a faint diagonal sheen and darker corners.
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.06f), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha (0.0f), area.getWidth() * 0.6f, area.getHeight() * 0.35f, false));
    g.fillRect (area);
    g.setGradientFill (juce::ColourGradient (juce::Colours::black.withAlpha (0.0f), area.getCentreX(), area.getCentreY(),
                                             juce::Colours::black.withAlpha (0.35f), 0.0f, 0.0f, true));
    g.fillRect (area);
}

void paintScrollThumb (juce::Image& image)
{
    juce::Graphics g (image);
    const auto body = image.getBounds().toFloat().reduced (1.0f, 0.5f);
    skin::drawMouldedFace (g, body, 4.0f, Colour (0xff4b5059));

    for (int i = -2; i <= 2; ++i)
    {
        const float y = body.getCentreY() + (float) i * 4.0f;
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.fillRect (body.getX() + 6.0f, y - 1.0f, body.getWidth() - 12.0f, 1.0f);
        g.setColour (juce::Colours::white.withAlpha (0.18f));
        g.fillRect (body.getX() + 6.0f, y, body.getWidth() - 12.0f, 1.0f);
    }

    g.setColour (palette::accent.withAlpha (0.8f));
    g.fillRect (body.getX() + 2.0f, body.getY() + 3.0f, 1.5f, body.getHeight() - 6.0f);
}

void paintGlossStrip (juce::Image& image)
{
    // A glass reflection to lay over the skin: clear but for a soft light along
    // the top and one long diagonal glint.
    juce::Graphics g (image);
    const float w = (float) image.getWidth(), h = (float) image.getHeight();
    g.setGradientFill (juce::ColourGradient (juce::Colours::white.withAlpha (0.12f), 0.0f, 0.0f,
                                             juce::Colours::white.withAlpha (0.0f), 0.0f, h * 0.45f, false));
    g.fillRect (0.0f, 0.0f, w, h * 0.45f);

    juce::Path glint;
    glint.addQuadrilateral (w * 0.18f, 0.0f, w * 0.26f, 0.0f, w * 0.22f, h, w * 0.14f, h);
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    g.fillPath (glint);
}
