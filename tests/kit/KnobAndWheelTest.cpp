/*
 * Checks BigKnob, a 36-position knob, and WheelCnt, a 0..127 wheel shown as frames 0..34. Mouse
 * moves come from MouseDriver, and ChangeCounter counts the change messages each control sends. As
 * used here, each arrived() read covers only the messages since the previous read, so reading
 * after every step ties a count to that step.
 */
#include <gtest/gtest.h>

#include "kit/BigKnob.h"
#include "kit/WheelCnt.h"
#include "support/ChangeCounter.h"
#include "support/MouseDriver.h"

TEST (BigKnob, DraggingAroundTheCentrePicksThePositionClockwiseFromBelow)
{
    BigKnob knob;
    EXPECT_EQ (knob.getBounds(), juce::Rectangle<int> (0, 0, 120, 120));
    EXPECT_EQ (knob.strips[3].getBounds(), juce::Rectangle<int> (0, 0, 908, 100));

    ChangeCounter owner (knob);
    MouseDriver mouse (knob);
    struct Step { int x, y, value, direction; };
    // A quarter turn moves 9 positions, left 8, top 17, right 26. Direction is the sign of the
    // numeric change, not the sense of the turn: 30 to 0 reads −1 and 0 to 33 reads +1, while
    // 49,100 keeps 0 and leaves the direction at −1.
    const Step steps[] = { { 0, 50, 8, 1 }, { 50, 0, 17, 1 }, { 100, 50, 26, 1 }, { 100, 100, 30, 1 }, { 50, 100, 0, -1 },
                           { 49, 100, 0, -1 }, { 60, 100, 33, 1 } };

    for (auto& step : steps)
    {
        const int before = knob.value;
        mouse.drag (step.x, step.y);
        EXPECT_EQ (knob.value, step.value) << step.x << ", " << step.y;
        EXPECT_EQ (knob.direction, step.direction) << step.x << ", " << step.y;
        // A step that leaves the value unchanged must send no change message.
        EXPECT_EQ (owner.arrived(), before != step.value ? 1 : 0) << step.x << ", " << step.y;
    }
}

TEST (BigKnob, TheWheelStepsAndWrapsReportingTheDirectionOfTheValues)
{
    BigKnob knob;
    ChangeCounter owner (knob);
    MouseDriver mouse (knob);

    // Turning the wheel down from 0 wraps to 35, and the direction compares values, so 35 back to
    // 0 reads −1.
    mouse.wheel (-1.0f);
    EXPECT_EQ (knob.value, 35);
    EXPECT_EQ (knob.direction, 1);
    mouse.wheel (1.0f);
    EXPECT_EQ (knob.value, 0);
    EXPECT_EQ (knob.direction, -1);
    mouse.wheel (1.0f);
    EXPECT_EQ (knob.value, 1);
    EXPECT_EQ (knob.direction, 1);
    // The three changes since the last read count as one.
    EXPECT_EQ (owner.arrived(), 1);

    // A zero wheel delta neither moves the knob nor reports.
    mouse.wheel (0.0f);
    EXPECT_EQ (knob.value, 1);
    EXPECT_EQ (owner.arrived(), 0);
}

TEST (BigKnob, PaintsEveryFrameFromItsStrip)
{
    BigKnob knob;
    juce::Image canvas (juce::Image::ARGB, 120, 120, true);

    for (int frame = 0; frame <= 35; ++frame)
    {
        knob.value = frame;
        canvas.clear (canvas.getBounds());
        juce::Graphics g (canvas);
        knob.paintEntireComponent (g, true);
        // Every frame 0..35 must cover the knob's centre with an opaque pixel.
        EXPECT_EQ (canvas.getPixelAt (50, 50).getAlpha(), 255) << frame;
    }
}

TEST (WheelCnt, StartsInsideItsRangeAtTheFrameOfItsValue)
{
    struct Case { int initial; float value; int frame; };
    // Initial values are clamped to 0..127, and the expected frames match value × 34 / 127
    // truncated: 100 gives 26.77, taken as 26, and 64 gives 17.
    const Case cases[] = { { 200, 127.0f, 34 }, { -5, 0.0f, 0 }, { 64, 64.0f, 17 }, { 100, 100.0f, 26 } };

    for (auto& c : cases)
    {
        WheelCnt wheel (c.initial, false);
        EXPECT_EQ (wheel.value, c.value) << c.initial;
        EXPECT_EQ (wheel.frame, c.frame) << c.initial;
    }

    // The second constructor argument marks the pitch wheel.
    WheelCnt pitch (64, true);
    EXPECT_TRUE (pitch.isOpaque());
    EXPECT_EQ (pitch.getMouseCursor(), juce::MouseCursor (juce::MouseCursor::PointingHandCursor));
    EXPECT_EQ (pitch.strip.getBounds(), juce::Rectangle<int> (0, 0, 2378, 260));
}

TEST (WheelCnt, DraggingRaisesOneUnitAPixelUpwardsWithinTheRange)
{
    WheelCnt wheel (100, false);
    ChangeCounter owner (wheel);
    MouseDriver mouse (wheel);

    // A drag counts from the press point and from the value at the press: 10 px up from 400 adds
    // 10, so 100 becomes 110, and 300 px up would give 400, clamped to 127.
    mouse.press (10, 400);
    mouse.drag (10, 390);
    EXPECT_EQ (wheel.value, 110.0f);
    mouse.drag (10, 100);
    EXPECT_EQ (wheel.value, 127.0f);
    EXPECT_EQ (wheel.frame, 34);
    EXPECT_EQ (owner.arrived(), 1);
    mouse.drag (10, 90);
    // Pushing further past 127 changes nothing, so nothing is sent.
    EXPECT_EQ (owner.arrived(), 0);

    mouse.drag (10, 900);
    EXPECT_EQ (wheel.value, 0.0f);
    mouse.release (10, 900);
    // A plain wheel keeps its value on release.
    EXPECT_EQ (wheel.value, 0.0f);

    // Unlike BigKnob, the wheel does not wrap below 0, and a positive wheel delta raises it by
    // one.
    mouse.wheel (-1.0f);
    EXPECT_EQ (wheel.value, 0.0f);
    mouse.wheel (1.0f);
    EXPECT_EQ (wheel.value, 1.0f);
}

TEST (WheelCnt, ThePitchWheelSpringsBackToTheCentreOnce)
{
    WheelCnt pitch (64, true);
    ChangeCounter owner (pitch);
    MouseDriver mouse (pitch);

    mouse.press (10, 100);
    // 36 px up from 100 raises 64 to 100.
    mouse.drag (10, 64);
    EXPECT_EQ (pitch.value, 100.0f);
    // Discards the drag's messages so the next read counts the release alone.
    owner.arrived();

    mouse.release (10, 64);
    EXPECT_EQ (pitch.value, 64.0f);
    EXPECT_EQ (pitch.frame, 17);
    EXPECT_EQ (owner.arrived(), 1);

    // A click with no drag, while the value is already 64, sends nothing.
    mouse.click (10, 64);
    EXPECT_EQ (owner.arrived(), 0);
}

TEST (WheelCnt, MovesFromTheInstrumentSendNothing)
{
    WheelCnt modulation (40, false);
    ChangeCounter owner (modulation);

    // setValue clamps to 0..127 and updates the frame (90 gives 24) but never reports.
    modulation.setValue (40.0f);
    modulation.setValue (90.0f);
    EXPECT_EQ (modulation.value, 90.0f);
    EXPECT_EQ (modulation.frame, 24);
    modulation.setValue (300.0f);
    EXPECT_EQ (modulation.value, 127.0f);
    EXPECT_EQ (owner.arrived(), 0);

    MouseDriver mouse (modulation);
    mouse.press (10, 50);
    mouse.drag (10, 60);
    mouse.release (10, 60);
    // The mouse drag starts from the value setValue left, 127, and 10 px down takes it to 117.
    EXPECT_EQ (modulation.value, 117.0f);
}
