/*
 * Tests how the skin paints panels, frames, boxes and a backdrop. A fixture swaps in flat-coloured
 * border pieces, a surface whose pixels encode their own source row and column, and a clear
 * overlay, so each painted pixel can be traced back to its picture. The tests pin where the
 * surface tiles and stretches, where borders and corners fall, and where the frame fill and box
 * edges go. Two tests use the real pictures instead: one for lazy loading and one for full
 * coverage of the built-in panel.
 */
#include <gtest/gtest.h>

#include "kit/FeelAndLook.h"
#include "kit/SkinTestPictures.h"

namespace
{
    // Every piece has its own colour, so a pixel's colour tells which piece drew it.
    const juce::Colour edgeColour (0xff102030), cornerColour (0xff405060), frameFill (0xff161616);
    const juce::Colour boxCornerColours[] = { juce::Colour (0xff010101), juce::Colour (0xff020202),
                                              juce::Colour (0xff030303), juce::Colour (0xff040404) };
    const juce::Colour boxEdgeColours[] = { juce::Colour (0xff0a0000), juce::Colour (0xff000a00),
                                            juce::Colour (0xff00000a), juce::Colour (0xff0a0a00) };

    // A skin of stand-in pictures: flat border pieces, a position-coded surface and
    // a clear overlay, so that every pixel of a panel tells where it came from.
    struct CodedSkin : ::testing::Test
    {
        CodedSkin()
        {
            skin.panelEdgeTop = skintest::solid (50, 7, edgeColour);
            skin.panelEdgeBottom = skintest::solid (50, 7, edgeColour);
            skin.panelEdgeLeft = skintest::solid (7, 50, edgeColour);
            skin.panelEdgeRight = skintest::solid (7, 50, edgeColour);
            for (auto& corner : skin.panelCorners)
                corner = skintest::solid (7, 7, cornerColour);
            skin.panelRows = skintest::positionCoded (1009, 114);
            skin.panelOverlay = skintest::canvas (953, 253);
            skin.panelLoaded = true;

            for (int i = 0; i < 4; ++i)
                skin.boxCorners[i] = skintest::solid (10, 10, boxCornerColours[i]);
            skin.boxEdges[FeelAndLook::boxTop] = skintest::solid (267, 4, boxEdgeColours[0]);
            skin.boxEdges[FeelAndLook::boxBottom] = skintest::solid (267, 4, boxEdgeColours[1]);
            skin.boxEdges[FeelAndLook::boxLeft] = skintest::solid (4, 425, boxEdgeColours[2]);
            skin.boxEdges[FeelAndLook::boxRight] = skintest::solid (4, 425, boxEdgeColours[3]);
            skin.boxLoaded = true;
        }

        // Paints a whole panel of w by h into a fresh clear canvas, passing black as the colour
        // argument.
        juce::Image panel (int w, int h)
        {
            auto image = skintest::canvas (w, h);
            juce::Graphics g (image);
            skin.paintPanel (g, w, h, juce::Colours::black);
            return image;
        }

        FeelAndLook skin;
    };
}

TEST (FeelAndLook, IsBuiltEmptyAndLoadsEachSetOnItsFirstUse)
{
    FeelAndLook skin;
    EXPECT_FALSE (skin.panelLoaded);
    EXPECT_FALSE (skin.boxLoaded);
    EXPECT_FALSE (skin.panelRows.isValid());

    auto image = skintest::canvas (300, 200);
    juce::Graphics g (image);

    // paintFrame loads only the panel pictures; the box set stays unloaded until paintBox is first
    // called.
    skin.paintFrame (g, 0, 0, 100, 80);
    EXPECT_TRUE (skin.panelLoaded);
    EXPECT_FALSE (skin.boxLoaded);
    EXPECT_EQ (skin.panelRows.getWidth(), 1009);
    EXPECT_EQ (skin.panelOverlay.getHeight(), 253);

    skin.paintBox (g, 20, 20, 100, 50);
    EXPECT_TRUE (skin.boxLoaded);
    EXPECT_EQ (skin.boxEdges[FeelAndLook::boxLeft].getHeight(), 425);
    EXPECT_EQ (skin.boxCorners[FeelAndLook::boxBottomLeft].getWidth(), 10);
}

TEST_F (CodedSkin, PanelTilesTheSurfaceIn114RowBandsFromY5)
{
    // The surface starts at y 5 and repeats every 114 rows, and the border starts at height - 5.
    // For height 300, y 294 shows row (294 - 5) mod 114 = 61, and y 295 is border.
    const struct { int height; std::vector<std::pair<int, int>> rowsAtY; int firstBorderRow; } cases[] = {
        { 100, { { 5, 0 }, { 94, 89 } }, 95 },
        { 300, { { 5, 0 }, { 118, 113 }, { 119, 0 }, { 232, 113 }, { 233, 0 }, { 294, 61 } }, 295 },
        { 243, { { 119, 0 }, { 232, 113 }, { 233, 0 }, { 237, 4 } }, 238 },
        { 120, { { 5, 0 }, { 114, 109 } }, 115 },
        { 240, { { 233, 0 }, { 234, 1 } }, 235 },
    };

    for (auto& c : cases)
    {
        SCOPED_TRACE ("height " + juce::String (c.height));
        const auto image = panel (200, c.height);
        for (auto& [y, row] : c.rowsAtY)
            EXPECT_EQ (skintest::sourceRow (image.getPixelAt (50, y)), row) << "y " << y;
        EXPECT_EQ (image.getPixelAt (50, c.firstBorderRow), edgeColour);
    }
}

TEST_F (CodedSkin, NarrowPanelsShowTheSurfaceUnscaledAndWideOnesStretchIt)
{
    const auto narrow = panel (600, 100);
    // 600 px is narrower than the 1009 px surface, so columns map one to one from x 5: x 300 shows
    // column 295.
    EXPECT_EQ (skintest::sourceColumn (narrow.getPixelAt (5, 50)), 0);
    EXPECT_EQ (skintest::sourceColumn (narrow.getPixelAt (300, 50)), 295);
    EXPECT_EQ (skintest::sourceColumn (narrow.getPixelAt (594, 50)), 589);

    const auto wide = panel (1200, 100);
    // At 1200 px, the 1190 columns between the 5 px margins are stretched over all 1009 source
    // columns. x 600 maps to about 595 * 1009 / 1190, which is about 504.
    EXPECT_NEAR (skintest::sourceColumn (wide.getPixelAt (600, 50)), 595 * 1009 / 1190, 2);
    EXPECT_NEAR (skintest::sourceColumn (wide.getPixelAt (1194, 50)), 1008, 2);
}

namespace
{
    // Stretched pictures come out of the framework's resampler a shade soft at
    // their far edge.
    void expectNearColour (juce::Colour actual, juce::Colour expected)
    {
        // A tolerance of 3 on each channel, alpha included.
        EXPECT_NEAR (actual.getRed(), expected.getRed(), 3);
        EXPECT_NEAR (actual.getGreen(), expected.getGreen(), 3);
        EXPECT_NEAR (actual.getBlue(), expected.getBlue(), 3);
        EXPECT_NEAR (actual.getAlpha(), expected.getAlpha(), 3);
    }
}

TEST_F (CodedSkin, PanelBorderRunsRoundTheEdgesWithCornersOnTop)
{
    const auto image = panel (200, 150);
    // Corners match exactly because they are drawn unscaled over the edge ends; the stretched
    // edges are only checked as near.
    EXPECT_EQ (image.getPixelAt (0, 0), cornerColour);
    EXPECT_EQ (image.getPixelAt (199, 149), cornerColour);
    expectNearColour (image.getPixelAt (100, 0), edgeColour);
    expectNearColour (image.getPixelAt (100, 4), edgeColour);
    expectNearColour (image.getPixelAt (0, 75), edgeColour);
    expectNearColour (image.getPixelAt (199, 75), edgeColour);
    expectNearColour (image.getPixelAt (100, 149), edgeColour);
}

TEST_F (CodedSkin, FrameFillsDarkInsideThePanelBorderAtItsPosition)
{
    auto image = skintest::canvas (200, 150);
    {
        juce::Graphics g (image);
        skin.paintFrame (g, 30, 20, 100, 80);
    }
    // The frame at (30, 20), 100 by 80, paints nothing outside itself, as x 29 and x 130 show. The
    // dark fill begins 7 px in, at (37, 27), and still holds at (122, 92), 8 px from the far
    // corner.
    EXPECT_EQ (image.getPixelAt (29, 50).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (30, 20), cornerColour);
    EXPECT_EQ (image.getPixelAt (30, 50), edgeColour);
    EXPECT_EQ (image.getPixelAt (37, 27), frameFill);
    EXPECT_EQ (image.getPixelAt (122, 92), frameFill);
    EXPECT_EQ (image.getPixelAt (129, 99), cornerColour);
    EXPECT_EQ (image.getPixelAt (130, 99).getAlpha(), 0);
}

TEST (FeelAndLook, BackdropIsABlackBlockCentredOnTheChild)
{
    auto image = skintest::canvas (400, 200);
    {
        juce::Graphics g (image);
        FeelAndLook::paintBackdrop (g, 100, 50, 220, 110, 212, 103);
    }

    // (100 - 8 / 2, 50 - 7 / 2) = (96, 47), 220 x 110.
    EXPECT_EQ (image.getPixelAt (96, 47), juce::Colours::black);
    // The last pixel of the block is (96 + 219, 47 + 109) = (315, 156). The four clear pixels
    // bound it on every side.
    EXPECT_EQ (image.getPixelAt (315, 156), juce::Colours::black);
    EXPECT_EQ (image.getPixelAt (95, 47).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (96, 46).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (316, 156).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (315, 157).getAlpha(), 0);
}

TEST_F (CodedSkin, BoxBorderLiesJustOutsideTheRectangle)
{
    auto image = skintest::canvas (200, 120);
    {
        juce::Graphics g (image);
        skin.paintBox (g, 10, 10, 100, 50);
    }

    // The rectangle spans x 10..109 and y 10..59. Each 10 px corner starts 6 px outside it, so
    // top-left is at (4, 4) and bottom-right ends at (115, 65).
    EXPECT_EQ (image.getPixelAt (4, 4), boxCornerColours[FeelAndLook::boxTopLeft]);
    EXPECT_EQ (image.getPixelAt (106, 4), boxCornerColours[FeelAndLook::boxTopRight]);
    EXPECT_EQ (image.getPixelAt (115, 65), boxCornerColours[FeelAndLook::boxBottomRight]);
    EXPECT_EQ (image.getPixelAt (4, 65), boxCornerColours[FeelAndLook::boxBottomLeft]);

    EXPECT_EQ (image.getPixelAt (60, 4), boxEdgeColours[0]);     // top, y 4..7
    EXPECT_EQ (image.getPixelAt (60, 65), boxEdgeColours[1]);    // bottom, y 62..65
    EXPECT_EQ (image.getPixelAt (4, 30), boxEdgeColours[2]);     // left, x 4..7
    EXPECT_EQ (image.getPixelAt (112, 30), boxEdgeColours[3]);   // right, x 112..115
    // The 4 px edges stop 2 px short of the rectangle: x 110 and 111 stay clear between it and the
    // right edge at 112. The interior is left clear as well.
    EXPECT_EQ (image.getPixelAt (111, 30).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (116, 30).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (60, 30).getAlpha(), 0);
}

TEST (FeelAndLook, BuiltInPanelCoversItsWholeArea)
{
    // The corners must hide the square ends of the edges, and nothing may be left
    // clear (the resampler leaves stretched edges a shade short of opaque).
    FeelAndLook skin;
    auto image = skintest::canvas (950, 420);
    {
        juce::Graphics g (image);
        skin.paintPanel (g, 950, 420, juce::Colours::black);
    }

    // Each of the 950 x 420 pixels must have alpha of at least 0xf8, not exactly 0xff.
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            ASSERT_GE (image.getPixelAt (x, y).getAlpha(), 0xf8) << x << ", " << y;
}
