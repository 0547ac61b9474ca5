#include <gtest/gtest.h>

#include "kit/ZoneKeyClass.h"
#include "kit/SkinTestPictures.h"

namespace
{
    juce::Image painted (ZoneKeyClass& strip)
    {
        juce::Image canvas (juce::Image::ARGB, strip.getWidth(), strip.getHeight(), true);
        juce::Graphics g (canvas);
        strip.paintEntireComponent (g, true);
        return canvas;
    }

    // The columns of the strip left unshaded: the keys of the zone.
    std::pair<int, int> brightSpan (const juce::Image& picture)
    {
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
    const Case cases[] = { { 60, 60, 175, 178 }, { 36, 47, 105, 139 }, { 0, 0, 0, 3 }, { 0, 127, 0, 340 } };

    ZoneKeyClass strip;
    strip.keyboardImage = skintest::solid (341, 14, juce::Colours::white);

    for (auto& c : cases)
    {
        strip.lowKey = c.low;
        strip.highKey = c.high;
        EXPECT_EQ (brightSpan (painted (strip)), std::make_pair (c.firstBright, c.lastBright)) << c.low << ".." << c.high;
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
            const int left = zoneKeyX (low), right = zoneKeyX (high + 1);
            const bool anyBright = right > left && left < 341;
            EXPECT_EQ (brightSpan (painted (strip)).first, anyBright ? left : -1) << low << ".." << high;
        }
}
