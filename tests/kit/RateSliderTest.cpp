/*
 * Tests for RateSlider that drive it with a simulated mouse and count what a ChangeCounter sees
 * arrive. They cover the arrows, which step once on the press and then again on each timer tick
 * while held, and the track, where a drag sets the value from the pointer on a 0..1000 scale. The
 * painting tests check the track, the black part right of the value and the lit arrows. The timer
 * is stopped and timerCallback is called by hand, so the results never depend on real time.
 */
#include <gtest/gtest.h>

#include "support/PaintedAlone.h"
#include "kit/RateSlider.h"
#include "kit/SkinTestPictures.h"
#include "support/ChangeCounter.h"
#include "support/MouseDriver.h"

TEST (RateSlider, HeldArrowsStepAtThePressThenEveryTickAndReportEvenAtTheEnds)
{
    RateSlider slider;
    EXPECT_EQ (slider.getBounds(), juce::Rectangle<int> (0, 0, 200, 18));
    ChangeCounter owner (slider);
    MouseDriver mouse (slider);
    // Starting one below the top, so the right arrow's single step reaches 1000 and the held ticks
    // after it meet the maximum.
    slider.value = 999.0f;

    mouse.press (190, 9);
    EXPECT_TRUE (slider.rightPressed);
    EXPECT_EQ (slider.value, 1000.0f);
    EXPECT_EQ (owner.arrived(), 1);
    // The first interval is longer than 100 ms, so a short click is released before a second step
    // could come.
    EXPECT_GT (slider.getTimerInterval(), 100) << "a click is over before the arrow steps again";
    // From here timerCallback is called by hand, so each tick is counted exactly.
    slider.stopTimer();   // the ticks are driven below

    for (int tick = 0; tick < 3; ++tick)
    {
        // At 1000 each tick leaves the value where it is, and the counter still reads the one
        // arrival from the press.
        slider.timerCallback();
        EXPECT_EQ (slider.value, 1000.0f);
        EXPECT_EQ (owner.arrived(), 1) << tick;
        // After the first tick the interval drops to the 100 ms repeat rate.
        EXPECT_EQ (slider.getTimerInterval(), 100) << "held, it steps on every 100 ms";
    }

    mouse.release (190, 9);
    EXPECT_FALSE (slider.rightPressed);
    EXPECT_FALSE (slider.isTimerRunning());

    slider.value = 1.0f;
    // x 17 is still on the left arrow: the press steps 1 to 0, and ticks that come after the
    // release move nothing.
    mouse.press (17, 9);
    EXPECT_TRUE (slider.leftPressed);
    EXPECT_TRUE (slider.isTimerRunning());
    EXPECT_EQ (slider.value, 0.0f);
    mouse.release (17, 9);
    EXPECT_FALSE (slider.isTimerRunning());
    slider.timerCallback();
    slider.timerCallback();
    EXPECT_EQ (slider.value, 0.0f);
}

TEST (RateSlider, EachQuickClickOnAnArrowStepsOnce)
{
    struct Case { int x; float start, after; };

    // The right arrow is at x 190 and 199, the left at 5 and 0, seven clicks each: 0 to 7, 250 to
    // 243, 996 stops at 1000 after four clicks, and 3 stops at 0 after three.
    for (const auto& c : { Case { 190, 0.0f, 7.0f }, Case { 5, 250.0f, 243.0f }, Case { 199, 996.0f, 1000.0f },
                           Case { 0, 3.0f, 0.0f } })
    {
        RateSlider slider;
        ChangeCounter owner (slider);
        MouseDriver mouse (slider);
        slider.value = c.start;

        for (int click = 0; click < 7; ++click)
            mouse.click (c.x, 9);

        EXPECT_EQ (slider.value, c.after) << c.x << " from " << c.start;
        EXPECT_FALSE (slider.isTimerRunning());
        // The seven clicks' change messages reach the counter as one arrival.
        EXPECT_EQ (owner.arrived(), 1) << "the steps' messages come together";
    }
}

TEST (RateSlider, DraggingOnTheTrackSetsTheValueFromThePointer)
{
    RateSlider slider;
    ChangeCounter owner (slider);
    MouseDriver mouse (slider);

    // A press on the track starts a drag but neither moves the value nor sends anything until the
    // pointer moves.
    mouse.press (100, 9);
    EXPECT_TRUE (slider.dragging);
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_EQ (slider.value, 0.0f);
    EXPECT_EQ (owner.arrived(), 0);

    struct Case { int x; float value; };
    // The track runs from x 18 (0) to x 182 (1000), 164 px: x 59 is 41/164 = 0.25 of it, giving
    // 250, and x 19 gives about 6.1, shown as 6. Points left or right of the track clamp to 0 or
    // 1000.
    const Case cases[] = { { 0, 0.0f }, { 100, 500.0f }, { 200, 1000.0f }, { 18, 0.0f }, { 59, 250.0f }, { 182, 1000.0f },
                           { 19, 6.0f }, { -50, 0.0f } };

    for (auto& c : cases)
    {
        mouse.drag (c.x, 9);
        EXPECT_EQ (slider.value, c.value) << c.x;
    }

    // A drag that began on an arrow sets nothing: the value is the arrow's one step.
    mouse.release (0, 9);
    // A press on the right arrow steps 0 to 1, and the drag to x 20 that follows leaves that value
    // alone.
    mouse.press (190, 9);
    mouse.drag (20, 9);
    EXPECT_EQ (slider.value, 1.0f);
    mouse.release (20, 9);
}

TEST (RateSlider, TheTrackRightOfTheValueIsBlackAndHeldArrowsLight)
{
    RateSlider slider;
    slider.trackImage = skintest::solid (200, 18, juce::Colours::blue);
    slider.pressedImage = skintest::solid (200, 18, juce::Colours::yellow);
    slider.value = 500.0f;

    auto picture = paintedOver (slider);
    // At 500 the blue track ends at x 99 and black runs from x 100 to 181, with the picture again
    // at 182 where the right arrow begins.
    EXPECT_EQ (picture.getPixelAt (99, 2), juce::Colours::blue);
    EXPECT_EQ (picture.getPixelAt (100, 2), juce::Colours::black);
    EXPECT_EQ (picture.getPixelAt (181, 2), juce::Colours::black);
    EXPECT_EQ (picture.getPixelAt (182, 2), juce::Colours::blue);
    EXPECT_EQ (picture.getPixelAt (5, 9), juce::Colours::blue);

    slider.leftPressed = slider.rightPressed = true;
    picture = paintedOver (slider);
    // With both arrows held, the pressed picture shows over both arrows, while the black part of
    // the track stays.
    EXPECT_EQ (picture.getPixelAt (5, 9), juce::Colours::yellow);
    EXPECT_EQ (picture.getPixelAt (17, 9), juce::Colours::yellow);
    EXPECT_EQ (picture.getPixelAt (190, 9), juce::Colours::yellow);
    EXPECT_EQ (picture.getPixelAt (181, 2), juce::Colours::black);

    slider.value = 1000.0f;
    slider.leftPressed = slider.rightPressed = false;
    picture = paintedOver (slider);
    // At 1000 nothing of the track is black.
    EXPECT_EQ (picture.getPixelAt (181, 2), juce::Colours::blue);
}
