/*
 * Checks that StsResor loads its twelve pictures at fixed sizes when built, and where paintKnob
 * and paintCaptionBar place their pictures. KnobFixture replaces both knob strips with frame-coded
 * strips and the body with a solid grey square. In any pixel of a knob frame, red then gives the
 * frame drawn and green gives its strip (10 for A, 20 for B). The caption bar test reads pixels to
 * find its fill, its ends and its outline.
 */
#include <gtest/gtest.h>

#include "kit/SkinTestPictures.h"
#include "kit/StsResor.h"

namespace
{
    struct KnobFixture : ::testing::Test
    {
        KnobFixture()
        {
            // A different green per strip lets a test tell which strip a frame came from.
            resources.knobStripA = skintest::frameCodedStrip (10);
            resources.knobStripB = skintest::frameCodedStrip (20);
            resources.knobBase = skintest::solid (48, 48, juce::Colour (0xffc8c8c8));
        }

        // Draws the knob at (20, 30) on an empty canvas, so every pixel outside the frame and body
        // keeps alpha 0.
        juce::Image paint (int frame, bool stripB, float zoom)
        {
            auto image = skintest::canvas (240, 200);
            juce::Graphics g (image);
            resources.paintKnob (g, 20, 30, frame, stripB, zoom);
            return image;
        }

        StsResor resources;
    };
}

TEST (StsResor, LoadsItsTwelvePicturesWhenBuilt)
{
    StsResor resources;
    const struct { const juce::Image& image; int w, h; } expected[] = {
        { resources.stripPicture, 1440, 78 }, { resources.listBar, 200, 22 },     { resources.listCap, 14, 22 },
        { resources.listGloss, 113, 17 },     { resources.knobStripA, 2584, 46 }, { resources.knobStripB, 2584, 46 },
        { resources.knobBase, 48, 48 },       { resources.faderCap, 36, 13 },     { resources.whiteKeyUp, 25, 152 },
        { resources.whiteKeyDown, 25, 152 },  { resources.blackKeyUp, 16, 100 },  { resources.blackKeyDown, 16, 100 },
    };

    for (auto& picture : expected)
    {
        ASSERT_TRUE (picture.image.isValid());
        EXPECT_EQ (picture.image.getWidth(), picture.w);
        EXPECT_EQ (picture.image.getHeight(), picture.h);
    }
}

TEST_F (KnobFixture, FrameZeroDrawsTheLeftmostFrameAboveAndLeftOfTheBody)
{
    const auto image = paint (0, false, 1.0f);

    // The frame covers (20, 16) to (65, 61), the body (30, 30) to (76, 76).
    EXPECT_EQ (image.getPixelAt (20, 16), juce::Colour ((juce::uint8) 0, (juce::uint8) 10, (juce::uint8) 0, (juce::uint8) 0xff));
    EXPECT_EQ (image.getPixelAt (65, 61).getRed(), 0);
    EXPECT_EQ (image.getPixelAt (66, 62), juce::Colour (0xffc8c8c8));
    EXPECT_EQ (image.getPixelAt (76, 76), juce::Colour (0xffc8c8c8));
    // The pixels one past the body's right and bottom edges, and one before the frame's left and
    // top, stay empty.
    EXPECT_EQ (image.getPixelAt (77, 76).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (76, 77).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (19, 40).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (40, 15).getAlpha(), 0);
}

TEST_F (KnobFixture, LastFrameComesFromX2538AndStripBFromTheSecondStrip)
{
    // Frame n starts at x 47·n in the strip: 54 × 47 = 2538, and 2538 plus the frame's 46 px gives
    // 2584, the strip's width, so 54 is the last frame.
    const auto lastOfA = paint (54, false, 1.0f);
    EXPECT_EQ (lastOfA.getPixelAt (20, 16).getRed(), 54);
    EXPECT_EQ (lastOfA.getPixelAt (65, 61).getRed(), 54);

    const auto middleOfB = paint (27, true, 1.0f);
    // Green 20 shows that this frame came from knobStripB.
    EXPECT_EQ (middleOfB.getPixelAt (40, 40).getRed(), 27);
    EXPECT_EQ (middleOfB.getPixelAt (40, 40).getGreen(), 20);
}

TEST_F (KnobFixture, ZoomScalesEveryCoordinate)
{
    // With zoom 2, the position (20, 16) becomes (40, 32) and the 46-px frame becomes 92 px.
    const auto image = paint (5, false, 2.0f);

    // Frame at (40, 32) 92 x 92; body at (60, 60) 94 x 94.
    EXPECT_EQ (image.getPixelAt (40, 32).getRed(), 5);
    EXPECT_EQ (image.getPixelAt (131, 123).getRed(), 5);
    // x 39 lies left of both the frame and the body at this zoom, so nothing is drawn there.
    EXPECT_EQ (image.getPixelAt (39, 60).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (153, 153), juce::Colour (0xffc8c8c8));
    EXPECT_EQ (image.getPixelAt (154, 153).getAlpha(), 0);
}

TEST (StsResor, CaptionBarFillsBetweenItsEndsAndOutlinesTheListBelow)
{
    auto image = skintest::canvas (200, 260);
    {
        juce::Graphics g (image);
        // The bar is drawn at x 20, y 10 and 100 px wide, so its ends cover x 20 to 31 and x 108
        // to 119.
        StsResor::paintCaptionBar (g, 20, 10, 100, {});
    }

    // A bar 100 wide fills the 76 px between its 12-px ends with the bar grey.
    for (int x = 32; x < 108; ++x)
        EXPECT_EQ (image.getPixelAt (x, 15), juce::Colour (0xffa8a8a8)) << "x " << x;

    // The ends are drawn over their whole 26 rows: the frame's sides run down them.
    EXPECT_GT (image.getPixelAt (20, 30).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (119, 30).getAlpha(), 0);

    // Below the bar the frame is an outline only, 210 px tall.
    EXPECT_EQ (image.getPixelAt (70, 100).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (20, 200).getAlpha(), 0);
    // y 219 lies on the outline's bottom edge, and y 222 lies below the frame.
    EXPECT_GT (image.getPixelAt (70, 219).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (70, 222).getAlpha(), 0);
}
