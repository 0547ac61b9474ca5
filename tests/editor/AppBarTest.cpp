/*
 * Tests of AppBar's tab layout, what its tabs, settings button and bare surface report, and how it
 * paints. Each test builds its own bar. ChangeCounter follows the bar's change messages,
 * MouseDriver sends mouse events to one component, and paintedAlone renders the bar into an image
 * whose pixels are checked.
 */
#include <gtest/gtest.h>

#include "editor/AppBar.h"
#include "support/ChangeCounter.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    using Rect = juce::Rectangle<int>;
}

TEST (AppBar, TabsReadLeftToRightAndKeepTheirCreationOrder)
{
    AppBar bar;
    // These entries are in tab index order, not screen order: MIDI and KEYS sit right of MIXER and
    // CONTROLS. Neighbouring tabs mostly leave 5 px between them, as with PROGRAM at 42 + 96 =
    // 138, then MULTI at 143.
    const std::pair<const char*, Rect> expected[] =
    {
        { "PROGRAM", { 42, 12, 96, 33 } }, { "MULTI", { 143, 12, 96, 33 } }, { "MIDI", { 477, 12, 60, 33 } },
        { "KEYS", { 542, 12, 60, 33 } }, { "MIXER", { 252, 12, 90, 33 } }, { "CONTROLS", { 347, 12, 90, 33 } },
        { "ABOUT", { 607, 12, 60, 33 } },
    };

    ASSERT_EQ (bar.tabs.size(), 7);

    for (int i = 0; i < 7; ++i)
    {
        EXPECT_EQ (bar.tabs[i]->caption, expected[i].first);
        EXPECT_EQ (bar.tabs[i]->getBounds(), expected[i].second) << i;
        // layoutBounds must agree with the bounds the bar actually gave each tab.
        EXPECT_EQ (bar.tabs[i]->layoutBounds, expected[i].second) << i;
        EXPECT_TRUE (bar.tabs[i]->isVisible());
    }

    EXPECT_EQ (bar.getBounds(), Rect (0, 0, 1028, 64));
    EXPECT_EQ (bar.settingsButton->getBounds(), Rect (0, 14, 36, 36));
    EXPECT_FALSE (bar.windowTools->isVisible());
}

TEST (AppBar, APressOnATabReportsItsCodeAtOnce)
{
    AppBar bar;
    ChangeCounter changes (bar);
    // The codes follow the same index order as the tabs.
    const int codes[] = { 301, 302, 77, 967, 816, 817, 888 };

    for (int i = 0; i < 7; ++i)
    {
        MouseDriver mouse (*bar.tabs[i]);
        mouse.press (10, 15);
        EXPECT_EQ (bar.reportedId, codes[i]) << "on the press, before the release";
        EXPECT_EQ (changes.arrived(), 1);
        mouse.release (10, 15);
        // After the release, arrived() must read 0, so the release adds no second report.
        EXPECT_EQ (changes.arrived(), 0);
    }
}

TEST (AppBar, TheSettingsButtonReportsOnTheReleaseWhereverItEnds)
{
    AppBar bar;
    ChangeCounter changes (bar);
    MouseDriver mouse (*bar.settingsButton);

    mouse.press (10, 10);
    EXPECT_EQ (changes.arrived(), 0);
    // The release lands far outside the button, yet it still reports.
    mouse.release (200, -40);

    EXPECT_EQ (changes.arrived(), 1);
    EXPECT_EQ (bar.reportedId, 128);
}

TEST (AppBar, EveryDragOnTheBarsOwnSurfaceReports123)
{
    AppBar bar;
    ChangeCounter changes (bar);
    MouseDriver mouse (bar);

    mouse.press (800, 30);
    EXPECT_EQ (bar.pressPos, juce::Point<int> (800, 30));

    // Every drag step reports 123 again, not just the first.
    for (int x : { 805, 810, 815 })
    {
        mouse.drag (x, 30);
        EXPECT_EQ (bar.reportedId, 123);
        EXPECT_EQ (bar.dragPos, juce::Point<int> (x, 30));
        EXPECT_EQ (changes.arrived(), 1);
    }
}

TEST (AppBar, EachVisibleTabCastsAShadowTwoPixelsRightAndDown)
{
    AppBar bar;
    auto image = paintedAlone (bar);

    // MIXER at (252, 12, 90, 33): a face 20 high at y 18, its shadow 23 high at (254, 20).
    EXPECT_GT (image.getPixelAt (300, 21).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (300, 42).getAlpha(), 0);
    // The shadow spans rows 20 to 42 (20 + 23 - 1), so row 44 stays clear.
    EXPECT_EQ (image.getPixelAt (300, 44).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (300, 18).getAlpha(), 0);
    EXPECT_GT (image.getPixelAt (342, 30).getAlpha(), 0) << "2 px past the tab's right edge";
    // MULTI's shadow ends at 145 + 96 = 241, and MIXER's begins at 254.
    EXPECT_EQ (image.getPixelAt (246, 30).getAlpha(), 0) << "the gap between MULTI's shadow and MIXER's";

    bar.tabs[AppBar::mixerTab]->setVisible (false);
    image = paintedAlone (bar);
    EXPECT_EQ (image.getPixelAt (300, 30).getAlpha(), 0) << "a hidden tab casts none";
}

TEST (AppBar, TheSettingsButtonIsThreeGreyBars)
{
    AppSetBarBut button;
    button.setSize (36, 36);
    const auto image = button.createComponentSnapshot (button.getLocalBounds(), false);

    for (int y : { 8, 14, 20 })
    {
        // The bars are checked at rows 8, 14 and 20, 6 px apart. Each bar's right-hand pixel is
        // tested two rows lower.
        EXPECT_EQ (image.getPixelAt (8, y), juce::Colour (0xFF999999)) << y;
        EXPECT_EQ (image.getPixelAt (27, y + 2), juce::Colour (0xFF999999)) << y;
    }

    EXPECT_EQ (image.getPixelAt (8, 11).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (28, 8).getAlpha(), 0);
}
