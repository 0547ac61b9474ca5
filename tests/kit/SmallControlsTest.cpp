#include <gtest/gtest.h>

#include "support/PaintedAlone.h"
#include "kit/RenameCnt.h"
#include "kit/StsBut.h"
#include "kit/Vu_Meter.h"
#include "kit/WoodSide.h"
#include "kit/SkinTestPictures.h"

namespace
{
    // Counts the instances alive, to see that an owner deletes them.
    struct CountedChild : juce::Component
    {
        // The one static count is shared by every instance, so the test can see all adopted
        // children go at once.
        CountedChild()  { ++alive; }
        ~CountedChild() override { --alive; }
        static inline int alive = 0;
    };
}

TEST (Vu_Meter, ALowerLevelIsIgnoredAndAHigherOneRestartsTheFall)
{
    Vu_Meter meter;
    meter.showLevel (100);
    // A level lower than the one shown changes nothing, while the first level starts a 60 ms
    // timer.
    meter.showLevel (60);
    EXPECT_EQ (meter.level, 100);
    EXPECT_TRUE (meter.isTimerRunning());
    EXPECT_EQ (meter.getTimerInterval(), 60);

    meter.timerCallback();
    // After one tick 100 has become 92, and showing 92 now sets 92 with the timer still running.
    meter.showLevel (92);
    EXPECT_EQ (meter.level, 92);
    EXPECT_TRUE (meter.isTimerRunning());
    // Stopped so that no timer is left running when the meter is destroyed.
    meter.stopTimer();
}

TEST (Vu_Meter, FallsByEightEachTickToDarkAndThenStops)
{
    Vu_Meter meter;
    meter.showLevel (127);
    std::vector<int> levels;

    // Capped at 40 ticks, so a meter whose timer never stops ends the loop instead of hanging.
    while (meter.isTimerRunning() && levels.size() < 40)
    {
        meter.timerCallback();
        levels.push_back (meter.level);
    }

    std::vector<int> expected;

    // From 127 each tick takes 8: 119, 111, down to 7, which is fifteen values. The next tick goes
    // to 0 and the timer stops.
    for (int level = 119; level >= 7; level -= 8)
        expected.push_back (level);

    expected.push_back (0);
    EXPECT_EQ (levels, expected);

    // From 20 the first tick gives 12, but the next goes straight to 0 rather than 4, and the
    // timer stops there.
    meter.showLevel (20);
    meter.timerCallback();
    EXPECT_EQ (meter.level, 12);
    EXPECT_TRUE (meter.isTimerRunning());
    meter.timerCallback();
    EXPECT_EQ (meter.level, 0);
    EXPECT_FALSE (meter.isTimerRunning());
}

TEST (Vu_Meter, LightsTheBarFromTheBottomUpToTheLevel)
{
    Vu_Meter meter;
    // The 3x107 meter picture sits in a 5x109 meter, so the bar's rows are 1 to 107.
    meter.setSize (5, 109);
    meter.meterImage = skintest::solid (3, 107, juce::Colours::lime);

    struct Case { int level, firstLitRow; };
    // About level x 107 / 127 rows light from the bottom up: 64 lights 54 rows (54 to 107), 127
    // lights all 107 from row 1, and 1 still lights row 107.
    const Case cases[] = { { 64, 54 }, { 127, 1 }, { 1, 107 } };

    for (auto& c : cases)
    {
        meter.level = c.level;
        const auto picture = paintedOver (meter);
        EXPECT_EQ (picture.getPixelAt (2, c.firstLitRow), juce::Colours::lime) << c.level;
        EXPECT_NE (picture.getPixelAt (2, c.firstLitRow - 1), juce::Colours::lime) << c.level;
    }

    meter.level = 0;
    const auto dark = paintedOver (meter);

    for (int y = 0; y < 109; ++y)
        EXPECT_NE (dark.getPixelAt (2, y), juce::Colours::lime) << y;
}

TEST (WoodSide, StretchesTheWoodOverTheWholeCheek)
{
    for (const int side : { 0, 1 })
    {
        WoodSide cheek (side);
        EXPECT_TRUE (cheek.isOpaque());
        EXPECT_EQ (cheek.side, side);
        EXPECT_EQ (cheek.woodImage.getBounds(), juce::Rectangle<int> (0, 0, 22, 768));

        cheek.woodImage = skintest::solid (22, 768, juce::Colours::orange);
        // The cheek is 16x730, smaller than the 22x768 picture, so the test checks the wood at
        // both its top-left and its bottom-right pixel.
        cheek.setSize (16, 730);
        const auto picture = paintedOver (cheek);
        EXPECT_EQ (picture.getPixelAt (0, 0), juce::Colours::orange);
        EXPECT_EQ (picture.getPixelAt (14, 727), juce::Colours::orange);
    }
}

TEST (RenameCnt, DeletesTheChildrenItIsGiven)
{
    {
        RenameCnt box;
        // adopt returns the child, which is then visible and has the box as its parent.
        auto& first = box.adopt (std::make_unique<CountedChild>());
        box.adopt (std::make_unique<CountedChild>());
        EXPECT_EQ (CountedChild::alive, 2);
        EXPECT_EQ (box.getNumChildComponents(), 2);
        EXPECT_TRUE (first.isVisible());
        EXPECT_EQ (first.getParentComponent(), &box);
    }

    // Leaving the box's scope destroys it, and the counter shows that both children went with it.
    EXPECT_EQ (CountedChild::alive, 0);
}

TEST (RenameCnt, TheRenamePanelHoldsSixteenCharactersOfTheNameAndItsTwoButtons)
{
    // The 24-character name is cut to its first 16 characters in the editor.
    RenamePanel panel ("A Very Long Program Name");
    auto& box = *panel.box;

    EXPECT_EQ (box.getPosition(), juce::Point<int> (0, 0));
    EXPECT_EQ (box.getWidth(), 216);
    EXPECT_EQ (box.getNumChildComponents(), 3);
    EXPECT_EQ (panel.editor->getText(), "A Very Long Prog");
    EXPECT_EQ (panel.editor->getBounds(), juce::Rectangle<int> (0, 0, 216, 24));
    EXPECT_FALSE (panel.editor->isMultiLine());

    // With the caret at the end of a full editor, typed text is refused; replacing all 16
    // characters with "Short" is taken, since the result fits.
    panel.editor->setHighlightedRegion ({ 16, 16 });
    panel.editor->insertTextAtCaret ("MORE");
    EXPECT_EQ (panel.editor->getText(), "A Very Long Prog");
    panel.editor->setHighlightedRegion ({ 0, 16 });
    panel.editor->insertTextAtCaret ("Short");
    EXPECT_EQ (panel.editor->getText(), "Short");

    // Cancel at the left, OK at the right, under the name's line, each whole in
    // the box and as tall as the face it draws.
    EXPECT_EQ (panel.okButton->id, 1111);
    EXPECT_EQ (panel.okButton->getRight(), box.getWidth());
    EXPECT_EQ (panel.cancelButton->id, 1113);
    EXPECT_EQ (panel.cancelButton->getX(), 0);

    for (auto* button : { panel.cancelButton, panel.okButton })
    {
        EXPECT_EQ (button->getWidth(), 50) << button->caption;
        EXPECT_GT (button->getY(), panel.editor->getBottom()) << button->caption;
        EXPECT_TRUE (box.getLocalBounds().contains (button->getBounds())) << button->caption;
        // Each button is at least as tall as the face it draws, so no part of the face is cut off.
        EXPECT_GE (button->getHeight(), button->faceHeight) << button->caption;
    }

    // A pixel between the name's line and the buttons shows the box's own fill.
    EXPECT_EQ (paintedOver (box).getPixelAt (100, 40), juce::Colour (0xff221414));
}
