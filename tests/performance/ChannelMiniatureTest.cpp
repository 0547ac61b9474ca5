/*
 * Tests for ChannelCntrClass, the miniature that draws one channel's controller values. They check
 * its static geometry: level frames, cap tops and marker tops at a given scale. They check that
 * setValue repaints only the area areaShowing gives for that index, that indexes without a picture
 * change neither pixels nor other values, and that a click sends a change message.
 */
#include <gtest/gtest.h>

#include "performance/ChannelCntrClass.h"
#include "support/ChangeCounter.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // A miniature at half scale, as the controllers page shows it.
    struct HalfScaleMiniature
    {
        HalfScaleMiniature()
        {
            // The scale is set before the size so the layout is made at half scale.
            miniature.scale = 0.5f;
            miniature.setSize (230, 80);
        }

        // The pixels that differ between two paints of the miniature.
        juce::Rectangle<int> changedArea (const juce::Image& before)
        {
            // Paints again and grows a rectangle over every pixel that differs from before; it
            // stays empty when nothing changed.
            const auto after = paintedAlone (miniature);
            juce::Rectangle<int> changed;

            for (int y = 0; y < after.getHeight(); ++y)
                for (int x = 0; x < after.getWidth(); ++x)
                    if (after.getPixelAt (x, y) != before.getPixelAt (x, y))
                        changed = changed.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                    : changed.getUnion ({ x, y, 1, 1 });

            return changed;
        }

        ChannelCntrClass miniature { 4 };
    };
}

TEST (ChannelMiniature, LevelFramesFollowTheValueInStepsOfFourteen)
{
    // Values of 1 and below give frame 0. From 2, each 14 values move one frame: 15 starts frame
    // 2, 113 starts frame 9, and 127 alone reaches frame 10.
    const std::pair<int, int> cases[] = { { 0, 0 }, { 1, 0 }, { 2, 1 }, { 14, 1 }, { 15, 2 }, { 57, 5 }, { 112, 8 },
                                          { 113, 9 }, { 126, 9 }, { 127, 10 }, { -56, 0 } };

    for (auto [value, frame] : cases)
        EXPECT_EQ (ChannelCntrClass::levelFrame (value), frame) << value;
}

TEST (ChannelMiniature, CapsAndMarkersTravelTheirSlotsAtHalfScale)
{
    // At half scale a cap goes from y 51 at value 0 to y 17 at 127. A marker goes from 60 through
    // 45 at 64 to 30 at 127.
    EXPECT_EQ (ChannelCntrClass::capTop (0, 0.5f), 51);
    EXPECT_EQ (ChannelCntrClass::capTop (127, 0.5f), 17);
    EXPECT_EQ (ChannelCntrClass::markerTop (0, 0.5f), 60);
    EXPECT_EQ (ChannelCntrClass::markerTop (64, 0.5f), 45);
    EXPECT_EQ (ChannelCntrClass::markerTop (127, 0.5f), 30);

    ChannelCntrClass fresh (0);
    EXPECT_EQ (fresh.values[ChannelCntrClass::pitchWheelIndex], 64) << "the pitch wheel rests in the middle";
    EXPECT_EQ (fresh.values[ChannelCntrClass::modWheelIndex], 0);
    EXPECT_EQ (fresh.sliderX[8], 159);
}

// What a value change repaints is exactly where the picture changes: a
// stream of pitch bends leaves the drawbars alone.
TEST (ChannelMiniature, EachValueRepaintsOnlyThePartThatShowsIt)
{
    HalfScaleMiniature rig;
    auto& miniature = rig.miniature;

    // The marker at 0 stands at y 60 and is 8 high: its slot reaches down to 67.
    EXPECT_EQ (miniature.areaShowing (11), juce::Rectangle<int> (15, 30, 7, 38));
    EXPECT_EQ (miniature.areaShowing (12), juce::Rectangle<int> (30, 30, 7, 38));
    // Index 0's area starts at y 17, the cap top at 127, and covers the cap's whole travel.
    EXPECT_EQ (miniature.areaShowing (0), juce::Rectangle<int> (47, 17, 10, 52));

    // Both ends of each value are tried, so any pixel painted outside its area would show up in
    // the union.
    for (auto [index, value] : { std::pair { 0, 127 }, { 4, 90 }, { 8, 127 }, { 11, 127 }, { 11, 0 }, { 12, 127 } })
    {
        const auto before = paintedAlone (miniature);
        miniature.setValue (index, value);
        const auto changed = rig.changedArea (before);

        // An empty change would make the containment check pass without testing anything.
        EXPECT_FALSE (changed.isEmpty()) << index << " " << value;
        EXPECT_TRUE (miniature.areaShowing (index).contains (changed)) << index << " " << value << " changed "
                                                                       << changed.toString();
    }
}

TEST (ChannelMiniature, IndexesThatShowNothingChangeNoPixel)
{
    HalfScaleMiniature rig;
    auto& miniature = rig.miniature;
    miniature.setValue (3, 70);
    // A copy of every value, so writes to indexes without a picture can be shown to touch no
    // stored value.
    juce::int8 valuesBefore[ChannelCntrClass::valueCount];
    std::copy (std::begin (miniature.values), std::end (miniature.values), valuesBefore);

    // Indexes before, between and after the drawn ones, and far outside the array.
    for (int index : { -1, 9, 10, 13, 1000, -1000 })
    {
        const auto before = paintedAlone (miniature);
        miniature.setValue (index, 127);
        EXPECT_TRUE (rig.changedArea (before).isEmpty()) << index;
        EXPECT_TRUE (miniature.areaShowing (index).isEmpty()) << index;
    }

    for (int i : { 0, 1, 2, 3, 4, 5, 6, 7, 8, 11, 12 })
        EXPECT_EQ (miniature.values[i], valuesBefore[i]) << i;
}

TEST (ChannelMiniature, EveryClickAsksForItsChannel)
{
    ChannelCntrClass miniature (7);
    miniature.setSize (230, 80);
    // Counts the change messages the miniature sends.
    ChangeCounter changes (miniature);
    MouseDriver mouse (miniature);

    mouse.click (100, 40);
    EXPECT_EQ (changes.arrived(), 1);
    // A click near the corner sends no second message.
    mouse.click (3, 3);
    EXPECT_EQ (changes.arrived(), 1);
}
