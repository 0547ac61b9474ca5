/*
 * Checks StsLabel and Check_But. Each control is painted alone onto a canvas of its size by
 * paintedAlone and read back pixel by pixel, with clicks from MouseDriver and change messages
 * counted by ChangeCounter. The caption test paints into a larger canvas to see where Check_But's
 * caption may land.
 */
#include <gtest/gtest.h>

#include "kit/Check_But.h"
#include "kit/SkinTestPictures.h"
#include "kit/StsLabel.h"
#include "support/ChangeCounter.h"
#include "support/MouseDriver.h"

namespace
{
    template <typename Control>
    juce::Image paintedAlone (Control& control, int w, int h)
    {
        auto image = skintest::canvas (w, h);
        juce::Graphics g (image);
        control.paint (g);
        return image;
    }
}

TEST (StsLabel, OnlyAPressStrictlyInsideIsReported)
{
    StsLabel label;
    label.setBounds (0, 0, 80, 20);
    ChangeCounter changes (label);
    MouseDriver mouse (label);

    struct Case { int x, y, reports; };
    // Only x in 1..79 and y in 1..19 report: a press on the left or top edge row, or at x = width,
    // sends nothing.
    for (const auto& c : { Case { 0, 10, 0 }, Case { 40, 0, 0 }, Case { 1, 1, 1 }, Case { 79, 19, 1 }, Case { 80, 10, 0 } })
    {
        mouse.click (c.x, c.y);
        EXPECT_EQ (changes.arrived(), c.reports) << c.x << " " << c.y;
    }
}

TEST (StsLabel, FillAndFrameFollowTheStyle)
{
    const juce::Colour fill (0xff102030), frame (0xffa0b0c0);
    struct Case { int style; juce::Colour corner, centre; };

    // A default Colour is transparent black, so text-only style paints neither pixel, and the
    // unknown style 5 is drawn like framed.
    for (const auto& c : { Case { StsLabel::textOnly, {}, {} }, Case { StsLabel::filled, fill, fill }, Case { StsLabel::framed, frame, fill },
                           Case { 5, frame, fill } })
    {
        StsLabel label;
        label.setBounds (0, 0, 60, 20);
        label.style = c.style;
        label.fillColour = fill;
        label.frameColour = frame;

        const auto image = paintedAlone (label, 60, 20);
        EXPECT_EQ (image.getPixelAt (0, 0), c.corner) << c.style;
        EXPECT_EQ (image.getPixelAt (30, 10), c.centre) << c.style;
    }
}

TEST (StsLabel, PictureStyleDrawsThePictureUnscaledCutToTheLabel)
{
    StsLabel label;
    label.setBounds (0, 0, 30, 10);
    label.style = StsLabel::pictureStyle;
    label.picture = skintest::positionCoded (100, 50);

    const auto image = paintedAlone (label, 30, 10);
    // Pixel (29, 9) came from source column 29, row 9, so the 100 × 50 picture is drawn at 1:1
    // from the origin and cut, not scaled into 30 × 10.
    EXPECT_EQ (skintest::sourceColumn (image.getPixelAt (29, 9)), 29);
    EXPECT_EQ (skintest::sourceRow (image.getPixelAt (29, 9)), 9);
}

TEST (Check_But, EachPressTogglesAndReportsWhileTheHeldLampShowsPressed)
{
    Check_But box;
    EXPECT_EQ (box.getBounds(), juce::Rectangle<int> (0, 0, 30, 30));
    box.onPicture = skintest::solid (20, 11, juce::Colour (0xffff0000));
    box.offPicture = skintest::solid (20, 11, juce::Colour (0xff808080));
    box.pressedPicture = skintest::solid (20, 11, juce::Colour (0xff400000));
    MouseDriver mouse (box);

    // (12, 7) lies inside the 20 × 11 lamp drawn at (2, 2).
    const auto lamp = [&box] { return paintedAlone (box, 30, 30).getPixelAt (12, 7); };
    EXPECT_EQ (lamp(), juce::Colour (0xff808080));

    mouse.press (5, 5);
    // The state toggles on the press itself, not on the release.
    EXPECT_TRUE (box.on);
    EXPECT_EQ (lamp(), juce::Colour (0xff400000));
    mouse.release (5, 5);
    EXPECT_EQ (lamp(), juce::Colour (0xffff0000));

    mouse.press (5, 5);
    EXPECT_EQ (lamp(), juce::Colour (0xff400000)) << "pressed shows whatever the state";
    mouse.release (5, 5);

    EXPECT_FALSE (box.on);
    EXPECT_EQ (lamp(), juce::Colour (0xff808080));
    EXPECT_EQ (paintedAlone (box, 30, 30).getPixelAt (1, 1).getAlpha(), 0) << "the lamp sits at (2, 2)";
}

TEST (Check_But, EveryPressSendsItsOwnChangeMessage)
{
    Check_But box;
    ChangeCounter changes (box);
    MouseDriver mouse (box);

    mouse.click (5, 5);
    EXPECT_EQ (changes.arrived(), 1);
    mouse.click (5, 5);
    // Each click sends its own message, and the second one turns the box back off.
    EXPECT_EQ (changes.arrived(), 1);
    EXPECT_FALSE (box.on);
}

TEST (Check_But, TheCaptionStaysInsideItsRectangleBesideTheBox)
{
    juce::Component owner;
    owner.setBounds (0, 0, 500, 60);
    Check_But box;
    owner.addChildComponent (box);
    box.setBounds (20, 30, 100, 15);
    // 40 repeats make the text far wider than the allowed rectangle, so any spill would show.
    box.caption = juce::String::repeatedString ("Wide caption text ", 40);
    box.captionColour = juce::Colours::white;

    auto image = skintest::canvas (500, 60);
    {
        juce::Graphics g (image);
        box.drawCaption (g);
    }

    // The caption may use the box's row, 15 px tall at y = 30, from 30 px right of the box's left
    // edge, 300 px wide, past the box's own 100 px.
    const juce::Rectangle<int> allowed (50, 30, 300, 15);
    int inside = 0;

    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            if (image.getPixelAt (x, y).getAlpha() > 0)
            {
                EXPECT_TRUE (allowed.contains (x, y)) << x << " " << y;
                ++inside;
                // Stops at the first stray pixel instead of failing once for each one.
                if (! allowed.contains (x, y))
                    return;
            }

    // Requires over 100 painted pixels, so an empty drawing cannot pass.
    EXPECT_GT (inside, 100) << "the caption is drawn";
}
