/*
 * Checks zoneKeyX, which maps notes to x positions and clamps them, and ZoneKeyClass, which shades
 * keys outside lowKey to highKey, shifts the zone when dragged and tells its owner. brightSpan
 * reads row 7 of a strip painted over an all-white keyboard and returns the first and last white
 * column, so any shaded key falls outside that span. DraggedZone joins a strip to a MouseDriver
 * and runs one press, drag and release from x 170. ChangeCounter counts the notices that arrived
 * since it was last asked.
 */
#include <gtest/gtest.h>

#include "support/PaintedAlone.h"
#include "kit/ZoneKeyClass.h"
#include "kit/SkinTestPictures.h"
#include "support/ChangeCounter.h"
#include "support/MouseDriver.h"

namespace
{
    // The columns of the strip left unshaded: the keys of the zone.
    std::pair<int, int> brightSpan (const juce::Image& picture)
    {
        // Both values stay −1 when no column is white, which means the whole strip is shaded.
        int first = -1, last = -1;

        for (int x = 0; x < picture.getWidth(); ++x)
        {
            if (picture.getPixelAt (x, 7) == juce::Colours::white)
            {
                if (first < 0)
                    first = x;

                last = x;
            }
        }

        return { first, last };
    }
}

TEST (ZoneKeyClass, KeyEdgesFollowTheOctaveLayout)
{
    struct Case { int note, x; };
    // An octave spans 35 px, so note 60 starts at 5 × 35 = 175, and note 61 starts 4 px later at
    // 179.
    const Case cases[] =
    {
        { 0, 0 }, { 1, 4 }, { 2, 5 }, { 4, 10 }, { 5, 15 }, { 11, 30 }, { 12, 35 }, { 60, 175 }, { 61, 179 },
        { 127, 370 }, { 128, 374 },
    };

    for (auto& c : cases)
        EXPECT_EQ (zoneKeyX (c.note), c.x) << c.note;
}

// Zone keys come from stored setups; whatever they hold, the table is read inside.
TEST (ZoneKeyClass, NotesOutsideTheKeyboardCountAsItsEnds)
{
    // Every int maps inside 0 to zoneKeyX (128): notes below 0 map as 0, and notes above 128 map
    // as 128.
    for (int note = -300; note <= 400; ++note)
    {
        const int x = zoneKeyX (note);
        ASSERT_GE (x, 0) << note;
        ASSERT_LE (x, zoneKeyX (128)) << note;
    }

    EXPECT_EQ (zoneKeyX (-1), 0);
    EXPECT_EQ (zoneKeyX (-128), 0);
    EXPECT_EQ (zoneKeyX (255), zoneKeyX (128));
    EXPECT_EQ (zoneKeyX (std::numeric_limits<int>::min()), 0);
    EXPECT_EQ (zoneKeyX (std::numeric_limits<int>::max()), zoneKeyX (128));
}

TEST (ZoneKeyClass, StartsAsTheSetupPageBuildsIt)
{
    ZoneKeyClass strip;
    EXPECT_EQ (strip.getBounds(), juce::Rectangle<int> (0, 0, 341, 14));
    EXPECT_EQ (strip.maxKey, 127);
    EXPECT_EQ (strip.lowKey, 0);
    EXPECT_EQ (strip.highKey, 0);
    EXPECT_FALSE (strip.locked);
    EXPECT_TRUE (strip.isOpaque());
    EXPECT_EQ (strip.keyboardImage.getBounds(), juce::Rectangle<int> (0, 0, 341, 14));
}

TEST (ZoneKeyClass, ShadesEveryKeyOutsideTheZone)
{
    struct Case { int low, high, firstBright, lastBright; };
    // A zone is bright from zoneKeyX (low) to zoneKeyX (high + 1) − 1. For 60 to 60 that is 175 to
    // 178, and the full zone is clipped to the 341-px strip.
    const Case cases[] = { { 60, 60, 175, 178 }, { 36, 47, 105, 139 }, { 0, 0, 0, 3 }, { 0, 127, 0, 340 } };

    ZoneKeyClass strip;
    strip.keyboardImage = skintest::solid (341, 14, juce::Colours::white);

    for (auto& c : cases)
    {
        strip.lowKey = c.low;
        strip.highKey = c.high;
        EXPECT_EQ (brightSpan (paintedOver (strip)), std::make_pair (c.firstBright, c.lastBright)) << c.low << ".." << c.high;
    }
}

TEST (ZoneKeyClass, PaintsKeysFromOutsideTheKeyboard)
{
    ZoneKeyClass strip;
    strip.keyboardImage = skintest::solid (341, 14, juce::Colours::white);
    const int keys[] = { -128, -1, 0, 60, 127, 128, 200, 255 };

    for (const int low : keys)
        for (const int high : keys)
        {
            strip.lowKey = low;
            strip.highKey = high;
            // high + 1 is clamped too, so 255 and 128 both end at zoneKeyX (128).
            const int left = zoneKeyX (low), right = zoneKeyX (high + 1);
            // Nothing is bright when the zone is empty or reversed, or when it starts past the
            // strip's right edge.
            const bool anyBright = right > left && left < 341;
            EXPECT_EQ (brightSpan (paintedOver (strip)).first, anyBright ? left : -1) << low << ".." << high;
        }
}

namespace
{
    struct DraggedZone
    {
        // The keys are set directly, so a test can start from any values, including reversed or
        // out-of-range ones.
        DraggedZone (int low, int high)
        {
            strip.lowKey = low;
            strip.highKey = high;
        }

        // Presses at x 170 and drags by dx; the zone as it then stands.
        std::pair<int, int> dragBy (int dx)
        {
            mouse.press (170, 7);
            mouse.drag (170 + dx, 7);
            mouse.release (170 + dx, 7);
            return { strip.lowKey, strip.highKey };
        }

        ZoneKeyClass strip;
        MouseDriver mouse { strip };
    };
}

TEST (ZoneKeyClass, DraggingShiftsTheZoneKeepingItsWidthWithinTheKeyboard)
{
    struct Case { int low, high, dx, newLow, newHigh; };
    // A shift keeps the zone's width and stops at the keyboard's ends: 100 to 120 moved 300 px
    // stops at 107 to 127, and a 2-px drag is too small to move it.
    const Case cases[] =
    {
        { 36, 47, 30, 47, 58 },    { 36, 47, -30, 25, 36 },  { 36, 47, 2, 36, 47 },
        { 0, 127, 200, 0, 127 },   { 0, 127, -200, 0, 127 },
        { 100, 120, 300, 107, 127 }, { 100, 120, -400, 0, 20 },
        { 60, 60, 3000, 127, 127 }, { 60, 60, -3000, 0, 0 },
    };

    for (auto& c : cases)
    {
        DraggedZone zone (c.low, c.high);
        EXPECT_EQ (zone.dragBy (c.dx), std::make_pair (c.newLow, c.newHigh)) << c.low << ".." << c.high << " by " << c.dx;
    }
}

// A stored setup can hold its keys reversed or out of range: a drag leaves
// both keys notes.
TEST (ZoneKeyClass, DraggingAZoneFromOutsideDataKeepsBothKeysNotes)
{
    // The zones are reversed, hold negative keys or exceed 127, and every drag of them must still
    // leave both keys in 0 to 127.
    const std::pair<int, int> zones[] = { { 100, 20 }, { 127, 0 }, { -20, 40 }, { 60, 200 }, { 255, 255 }, { -128, -1 } };

    for (auto& [low, high] : zones)
        for (const int dx : { -1000, -60, -3, 3, 60, 1000 })
        {
            DraggedZone zone (low, high);
            const auto [newLow, newHigh] = zone.dragBy (dx);
            EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (newLow, 127)) << low << ".." << high << " by " << dx;
            EXPECT_TRUE (juce::isPositiveAndNotGreaterThan (newHigh, 127)) << low << ".." << high << " by " << dx;
        }
}

TEST (ZoneKeyClass, ReportsEachMovingStepAndAReleaseInsideTheStrip)
{
    DraggedZone zone (36, 47);
    ChangeCounter owner (zone.strip);

    // The press itself reports nothing, and a 1-px drag that does not move the zone reports
    // nothing either.
    zone.mouse.press (170, 7);
    EXPECT_EQ (owner.arrived(), 0);
    zone.mouse.drag (171, 7);
    EXPECT_EQ (owner.arrived(), 0);
    zone.mouse.drag (200, 7);
    EXPECT_EQ (owner.arrived(), 1);
    // (341, 14) still counts as inside, so this release reports; x 342 and y 15 are outside and
    // report nothing.
    zone.mouse.release (341, 14);
    EXPECT_EQ (owner.arrived(), 1);

    zone.mouse.press (170, 7);
    zone.mouse.release (342, 7);
    EXPECT_EQ (owner.arrived(), 0);
    zone.mouse.press (170, 7);
    zone.mouse.release (170, 15);
    EXPECT_EQ (owner.arrived(), 0);
    zone.mouse.press (170, 7);
    zone.mouse.release (0, 0);
    EXPECT_EQ (owner.arrived(), 1);
}

TEST (ZoneKeyClass, ALockedStripReportsOnlyThePress)
{
    DraggedZone zone (36, 47);
    // While locked, the press reports once, and the drag neither moves the keys nor reports
    // anything.
    zone.strip.locked = true;
    ChangeCounter owner (zone.strip);

    zone.mouse.press (170, 7);
    EXPECT_EQ (owner.arrived(), 1);
    zone.mouse.drag (300, 7);
    zone.mouse.release (300, 7);
    EXPECT_EQ (std::make_pair (zone.strip.lowKey, zone.strip.highKey), std::make_pair (36, 47));
    EXPECT_EQ (owner.arrived(), 0);
}
