/*
 * Checks WinMovCan, a strip of window buttons driven by synthetic mouse events. The tests cover
 * which code a press and release reports to its listeners, the order listeners hear it in, which
 * hover flag a move sets, and what gets painted. The two constructor flags are tried both set
 * (three buttons), both clear (close alone) and mixed, where the strip neither draws nor reports.
 */
#include <gtest/gtest.h>

#include "editor/WinMovCan.h"
#include "support/MouseDriver.h"

namespace
{
    // Collects every reported code in arrival order, so a case can compare the whole sequence,
    // including an empty one.
    struct ToolRecorder : winToolListener
    {
        void winToolClicked (int code) override { codes.push_back (code); }
        std::vector<int> codes;
    };

    // Builds a fresh 54 by 22 strip per case, so no hover or press state carries over between
    // cases. The press lands at (pressX, 10), inside the strip's height.
    std::vector<int> reportsOf (bool threeZones, bool threeShown, int pressX, juce::Point<int> release)
    {
        WinMovCan strip (threeZones, threeShown);
        strip.setBounds (0, 0, 54, 22);
        ToolRecorder recorder;
        strip.addListener (&recorder);

        MouseDriver mouse (strip);
        mouse.press (pressX, 10);
        mouse.release (release.x, release.y);
        return recorder.codes;
    }
}

TEST (WindowTools, AClickReportsTheButtonPressedAndReleasedOn)
{
    struct Case { bool threeZones, threeShown; int pressX; juce::Point<int> release; std::vector<int> reported; };

    // With three buttons, x 10 is close (122), 18 to 34 is minimise (120), and 35 to 50 is full
    // screen (121). A release over another button, or outside the 54 by 22 bounds, reports
    // nothing; close alone reports wherever the release lands.
    const Case cases[] =
    {
        { true,  true,  10, { 10, 10 }, { 122 } },
        { true,  true,  10, { 40, 10 }, {} },          // changed its mind
        { true,  true,  34, { 34, 10 }, { 120 } },     // 34 is still minimise
        { true,  true,  18, { 20, 10 }, { 120 } },
        { true,  true,  35, { 50, 10 }, { 121 } },
        { true,  true,  10, { 10, 40 }, {} },          // released outside
        { true,  true,  10, { -3, 10 }, {} },
        { false, false, 5,  { 300, 300 }, { 122 } },   // close alone: anywhere
        { false, false, 40, { 40, 10 }, { 122 } },
        { true,  false, 10, { 10, 10 }, {} },          // mixed flags: blank and deaf
        { false, true,  10, { 10, 10 }, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (reportsOf (c.threeZones, c.threeShown, c.pressX, c.release), c.reported)
            << c.threeZones << c.threeShown << " press " << c.pressX << " release " << c.release.toString();
}

TEST (WindowTools, EveryListenerHearsOnceInReverseOrderOfRegistration)
{
    WinMovCan strip (false, false);
    std::vector<int> order;

    struct Ordered : winToolListener
    {
        Ordered (std::vector<int>& o, int n) : log (o), id (n) {}
        void winToolClicked (int) override { log.push_back (id); }
        std::vector<int>& log;
        int id;
    } first (order, 1), second (order, 2);

    strip.addListener (&first);
    strip.addListener (&second);
    // Registering first a second time adds no second call: the click yields two entries, the
    // latest new registration first.
    strip.addListener (&first);

    MouseDriver (strip).click (5, 5);
    EXPECT_EQ (order, (std::vector<int> { 2, 1 }));
}

TEST (WindowTools, TheButtonUnderTheMouseIsLitAndLeavingUnlightsAll)
{
    WinMovCan strip (true, true);
    strip.setBounds (0, 0, 54, 22);
    // Calls mouseMove directly with an event at height 10, so only the hover flags are exercised,
    // not a press.
    const auto move = [&] (int x) { strip.mouseMove (MouseDriver::eventOn (strip, { (float) x, 10.0f }, {}, {})); };

    move (5);
    EXPECT_TRUE (strip.hoverClose);
    move (20);
    EXPECT_FALSE (strip.hoverClose);
    EXPECT_TRUE (strip.hoverMinimise);
    move (45);
    EXPECT_TRUE (strip.hoverFullScreen);
    EXPECT_FALSE (strip.hoverMinimise);

    MouseDriver (strip).exit();
    EXPECT_FALSE (strip.hoverClose || strip.hoverMinimise || strip.hoverFullScreen);

    // Even left without bounds, the close-only strip lights close for a move at x 40.
    WinMovCan closeOnly (false, false);
    closeOnly.mouseMove (MouseDriver::eventOn (closeOnly, { 40.0f, 10.0f }, {}, {}));
    EXPECT_TRUE (closeOnly.hoverClose) << "any movement over the strip lights the close button";
}

TEST (WindowTools, TheLitButtonIsDrawnWithItsMarkOverTheStrip)
{
    WinMovCan strip (true, true);
    strip.setBounds (0, 0, 54, 22);
    const auto pixelAt = [&] (int x, int y)
    {
        return strip.createComponentSnapshot (strip.getLocalBounds(), false).getPixelAt (x, y);
    };

    // Taken before any move, so no hover flag is set and (25, 10) shows the strip without
    // minimise's mark.
    const auto unlit = pixelAt (25, 10);
    strip.mouseMove (MouseDriver::eventOn (strip, { 25.0f, 10.0f }, {}, {}));
    EXPECT_NE (pixelAt (25, 10), unlit) << "minimise shows its mark";
    EXPECT_EQ (pixelAt (25, 0).getAlpha(), 0) << "the pictures start 2 px down";

    WinMovCan blank (true, false);
    blank.setBounds (0, 0, 54, 22);
    const auto picture = blank.createComponentSnapshot (blank.getLocalBounds(), false);
    for (int x = 0; x < 54; ++x)
        ASSERT_EQ (picture.getPixelAt (x, 10).getAlpha(), 0) << x;
}
