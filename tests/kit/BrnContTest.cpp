/*
 * Tests a parameter control driven through a simulated controller rig and a mouse driver. Each
 * test sets range, style and addressing fields, then drives presses, drags, clicks, the wheel or
 * timer ticks. It checks three results: the value, the event words queued in control.events, and
 * the messages the instrument received. The fixture remembers how many messages the rig held
 * before each look, and it clears the event queue as it reads it. So every check sees only what
 * happened since the previous call to sent() or queuedCodesAndValues().
 */
#include <gtest/gtest.h>

#include "kit/BrnCont.h"
#include "kit/KitEvents.h"
#include "support/ChangeCounter.h"
#include "support/ControllerRig.h"
#include "support/MenuAnswerer.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"
#include "support/SequenceMessages.h"

namespace
{
    // An instrument-parameter control of a controller connected to the simulated instrument.
    struct BrnContTest : ::testing::Test
    {
        // Messages the rig already holds when the fixture is built are taken as the baseline, so
        // they are never counted against a test.
        BrnContTest() { sentBefore = rig.receivedBytes().size(); }

        // The range is set before setup because setup derives valueColour and dragPixelsPerStep
        // from it. The value comes last, through the quiet setter, so it is clamped to the range
        // without queuing, sending or notifying.
        void setUp (int style, int min, int max, int value)
        {
            control.minValue = min;
            control.maxValue = max;
            control.setup (10, 20, 120, 22, style);
            control.setValueQuietly (value);
        }

        // What the instrument received since the last call.
        std::vector<std::vector<int>> sent()
        {
            auto all = rig.receivedBytes();
            // The slice is taken from the remembered count onward, which relies on the rig's list
            // only growing. The count is then moved to the end, so a second call with no new
            // traffic returns an empty list.
            std::vector<std::vector<int>> recent (all.begin() + (std::ptrdiff_t) sentBefore, all.end());
            sentBefore = all.size();
            return recent;
        }

        // The words queued since the last call, emptied as the owner does.
        std::vector<std::pair<int, int>> queuedCodesAndValues()
        {
            std::vector<std::pair<int, int>> words;
            for (auto word : control.events)
                words.emplace_back (KitEventWord::code (word), KitEventWord::value (word));
            // Without the clear, a later call would report the same words again, and an
            // expectation of exactly one word would fail.
            control.events.clear();
            return words;
        }

        ControllerRig rig;
        // Members are initialised in declaration order, so rig must stay above control, which
        // takes its controller, and control above mouse, which is bound to it.
        BrnCont control { rig.controller.get() };
        MouseDriver mouse { control };
        size_t sentBefore = 0;
    };

    using Codes = std::vector<std::pair<int, int>>;
}

TEST_F (BrnContTest, StepperDragsOneStepPerDragPixelsUpOrRight)
{
    // Negative dy is an upward drag. Each case starts from value 40.
    struct Case { int max; float pixelsPerStep; int dx, dy, expected; };

    for (const auto& c : { Case { 127, 3.0f, 0, -30, 50 }, Case { 127, 3.0f, 0, -2, 40 }, Case { 127, 3.0f, 9, 0, 43 },
                           Case { 127, 3.0f, 0, 300, 0 }, Case { 14, 1.0f, 0, -15, 41 }, Case { 14, 1.0f, 14, 0, 40 } })
    {
        control.dragPixelsPerStep = c.pixelsPerStep;
        control.minValue = 0;
        control.maxValue = c.max;
        control.setup (10, 20, 120, 18, BrnCont::stepperBar);
        // Assigned directly rather than through setValueQuietly, so 40 is not clamped even when
        // max is 14. For those cases the check below only expects the top of the range.
        control.value = 40;

        mouse.press (50, 50);
        mouse.drag (50 + c.dx, 50 + c.dy);
        mouse.release (50 + c.dx, 50 + c.dy);

        // Example: dy -30 at 3 px per step gives 10 steps, so 40 becomes 50. With dy -2 there is
        // less than one step, so the value stays 40. With dy 300 the value steps down 100, and the
        // lower bound holds it at 0.
        EXPECT_EQ (control.value, juce::jmin (c.expected, c.max)) << c.max << " " << c.dx << " " << c.dy;
    }
}

// The arrows at a stepper's right end, up above its middle and down below.
TEST_F (BrnContTest, AClickOnAStepperArrowStepsOnceAndHoldingItStepsOn)
{
    setUp (BrnCont::stepperBar, 0, 127, 40);
    control.kind = 5;
    control.addressC = 15;
    // Resets the baseline so that only the clicks' own traffic is counted.
    sent();
    // One edit yields as many messages as the seven-entry sequence checked in
    // SetValueSendsTheAddressedSequenceOnTheChannel.
    const size_t messagesPerEdit = 7;
    // The horizontal middle of the arrow column at the control's right end.
    const int arrowX = control.width - BrnCont::stepperArrowWidth / 2;
    struct Case { int y, expected; };

    // The control is 22 px high. y 3 and 0 hit the up arrow; y 12 and 15 hit the down arrow. The
    // cases alternate, so the value runs 40, 41, 40, 41, 40.
    for (const auto& c : { Case { 3, 41 }, Case { 12, 40 }, Case { 0, 41 }, Case { 15, 40 } })
    {
        mouse.click (arrowX, c.y);
        EXPECT_EQ (control.value, c.expected) << c.y;
        EXPECT_EQ (queuedCodesAndValues(), (Codes { { BrnCont::changedCode, c.expected } })) << c.y;
        EXPECT_EQ (sent().size(), messagesPerEdit) << c.y;
        EXPECT_FALSE (control.isTimerRunning()) << c.y;
    }

    // A held press steps once at once, just as a click does, and then starts the repeat timer.
    mouse.press (arrowX, 3);
    EXPECT_EQ (control.value, 41);
    EXPECT_TRUE (control.isTimerRunning());

    for (int tick = 0; tick < 3; ++tick)
        control.timerCallback();

    // 41 plus one step for each of the three ticks.
    EXPECT_EQ (control.value, 44);
    EXPECT_EQ (control.getTimerInterval(), 100);
    mouse.release (arrowX, 3);
    EXPECT_FALSE (control.isTimerRunning());
    // Calls the callback by hand, as a timer message already queued before the release would.
    control.timerCallback();
    EXPECT_EQ (control.value, 44) << "a tick already on its way after the release steps nothing";

    // At the top of the range an up click changes nothing, so nothing is queued and nothing is
    // sent.
    control.setValueQuietly (127);
    queuedCodesAndValues();
    sent();
    mouse.click (arrowX, 3);
    EXPECT_EQ (control.value, 127);
    EXPECT_TRUE (queuedCodesAndValues().empty());
    EXPECT_TRUE (sent().empty());
}

TEST_F (BrnContTest, AShortListBarCyclesOnReleasesQueueingAndSendingEachTime)
{
    setUp (BrnCont::listBar, 0, 2, 0);
    control.kind = 5;

    // With a range of 0..2 each click advances by one and wraps from 2 back to 0. Every step
    // queues code 17 and sends one full edit.
    for (int expected : { 1, 2, 0 })
    {
        mouse.click (30, 10);
        EXPECT_EQ (control.value, expected);
        EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, expected } }));
        EXPECT_EQ (sent().size(), 7u);
    }
}

TEST_F (BrnContTest, SetValueSendsTheAddressedSequenceOnTheChannel)
{
    setUp (BrnCont::stepperBar, 0, 127, 0);
    control.kind = 5;
    control.part = 3;
    control.addressA = 0;
    control.addressB = 0;
    control.addressC = 15;
    control.channel = 0;

    control.setValue (60);

    // Channel 0 gives status 0xB0. The data runs kind 5, part 3, addressA 0, addressB 0, addressC
    // 15 (0x0F), then 0x40, then the value 60 (0x3C).
    EXPECT_EQ (sent(), sequenceOn (0xB0, { 0x05, 0x03, 0x00, 0x00, 0x0F, 0x40, 0x3C }));
    EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, 60 } }));

    // With kind 0 the word is still queued, but no message leaves.
    control.kind = 0;
    control.setValue (61);
    EXPECT_TRUE (sent().empty()) << "kind 0 sends no edit";
    EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, 61 } }));
}

TEST_F (BrnContTest, SetValueAlwaysReportsButTheQuietSetterNever)
{
    setUp (BrnCont::stepperBar, 0, 127, 30);
    control.kind = 5;
    ChangeCounter changes (control);

    // Neither call reports anything: re-setting the same value, or setting 200, which is clamped
    // to 127.
    control.setValueQuietly (30);
    control.setValueQuietly (200);
    EXPECT_EQ (control.value, 127) << "clamped";
    EXPECT_TRUE (queuedCodesAndValues().empty());
    EXPECT_TRUE (sent().empty());
    EXPECT_EQ (changes.arrived(), 0);

    // The value is already 127, yet setValue still queues, sends and notifies once. Reporting does
    // not depend on a change.
    control.setValue (127);
    EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, 127 } }));
    EXPECT_EQ (sent().size(), 7u);
    EXPECT_EQ (changes.arrived(), 1);
}

TEST_F (BrnContTest, ALongListBarAsksTheMenuAndQueuesTheChoiceWithoutSending)
{
    MenuAnswerer menus;
    setUp (BrnCont::listBar, 0, 127, 64);
    control.format = 0;
    control.kind = 5;

    // With a range of 0..127 the list bar opens a menu instead of cycling. Picking an entry sets
    // the value and queues code 17.
    menus.chooseText ("100");
    mouse.click (30, 10);
    EXPECT_EQ (control.value, 100);
    EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, 100 } }));

    menus.chooseText ("100");
    mouse.click (30, 10);
    EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, 100 } })) << "the same value is queued again";

    // Dismissing the menu keeps the value and queues nothing.
    menus.dismiss();
    mouse.click (30, 10);
    EXPECT_EQ (control.value, 100);
    EXPECT_TRUE (queuedCodesAndValues().empty());

    ASSERT_EQ (menus.asked.size(), 3u);
    // One entry for each value from 0 to 127. With format 0 each entry's text is the plain number.
    ASSERT_EQ (menus.asked[0].size(), 128u);
    EXPECT_EQ (menus.asked[0].front().text, "0");
    EXPECT_EQ (menus.asked[0].back().text, "127");
    EXPECT_TRUE (sent().empty()) << "the owner acts on code 17";
}

TEST_F (BrnContTest, ThePlainBarsReleaseQueuesItsCommandWithIdAndChannel)
{
    setUp (BrnCont::plainBar, 0, 127, 5);
    control.id = 42;
    control.channel = 9;

    // The release queues a word with code 18. It carries id 42 in its index field and channel 9,
    // and leaves the value unchanged.
    mouse.click (30, 12);

    ASSERT_EQ (control.events.size(), 1);
    const auto word = control.events[0];
    EXPECT_EQ (KitEventWord::code (word), 18);
    EXPECT_EQ (KitEventWord::index (word), 42);
    EXPECT_EQ (KitEventWord::channel (word), 9);
    EXPECT_EQ (KitEventWord::type (word), 0);
    EXPECT_EQ (control.value, 5);
}

TEST_F (BrnContTest, BroadcastOnlyPressesJustTellTheOwnerWhileTheWheelStillEdits)
{
    MenuAnswerer menus;
    setUp (BrnCont::listBar, 0, 127, 5);
    control.kind = 5;
    control.broadcastOnly = true;
    ChangeCounter changes (control);

    // With broadcastOnly a click notifies the change listeners once, but it neither queues a word
    // nor opens the menu.
    mouse.click (30, 10);
    EXPECT_EQ (changes.arrived(), 1);
    EXPECT_TRUE (control.events.isEmpty());
    EXPECT_TRUE (menus.asked.empty());

    // The wheel ignores broadcastOnly: one notch up takes 5 to 6, queues it and sends one edit.
    mouse.wheel (1.0f);
    EXPECT_EQ (control.value, 6);
    EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, 6 } }));
    EXPECT_EQ (sent().size(), 7u);
}

TEST_F (BrnContTest, TheWheelStopsAtTheEndsOfTheRange)
{
    setUp (BrnCont::stepperBar, 0, 3, 3);
    // Already at max 3, so an upward notch queues nothing. The next notch down queues 2.
    mouse.wheel (1.0f);
    EXPECT_TRUE (queuedCodesAndValues().empty());
    mouse.wheel (-1.0f);
    EXPECT_EQ (queuedCodesAndValues(), (Codes { { 17, 2 } }));
}

TEST_F (BrnContTest, ValueColourAndDragStepFollowTheRangeSetBeforeSetup)
{
    struct Case { int style, max; juce::uint32 colour; float pixelsPerStep; };

    // The colour and step depend on style and max together. For example, a stepper with max 3 gets
    // 15 px per step, but with max 127 it gets 1 px.
    for (const auto& c : { Case { BrnCont::stepperBar, 3, 0xffeeeeee, 15.0f }, Case { BrnCont::stepperBar, 127, 0xffdadada, 1.0f },
                           Case { BrnCont::listBar, 127, 0xfffcfcfc, 1.0f }, Case { BrnCont::plainBar, 14, 0xfffcfcfc, 15.0f } })
    {
        // A fresh control, so earlier setups on the fixture's control cannot carry over.
        BrnCont fresh (rig.controller.get());
        fresh.maxValue = c.max;
        fresh.setup (0, 0, 120, 22, c.style);
        EXPECT_EQ (fresh.valueColour, juce::Colour (c.colour)) << c.style << " " << c.max;
        EXPECT_EQ (fresh.dragPixelsPerStep, c.pixelsPerStep) << c.style << " " << c.max;
        EXPECT_EQ (fresh.justification, juce::Justification (juce::Justification::centred));
    }
}

// The host may close the editor while the value menu is open.
TEST_F (BrnContTest, AControlDeletedWhileItsMenuIsOpenIsNotTouchedAfterwards)
{
    MenuAnswerer menus;
    // Held in a unique_ptr so that the menu's while-open hook can destroy the control during the
    // click.
    auto doomed = std::make_unique<BrnCont> (rig.controller.get());
    doomed->maxValue = 127;
    doomed->setup (0, 0, 120, 22, BrnCont::listBar);

    menus.chooseText ("7");
    menus.whileOpen = [&doomed] { doomed.reset(); };

    // A driver of its own, because the fixture's mouse is bound to the fixture's control.
    MouseDriver gesture (*doomed);
    gesture.click (30, 10);

    // Beyond these checks, a later use of the freed control would show up as a crash or a
    // memory-checker error, not as a failed expectation.
    EXPECT_EQ (doomed, nullptr);
    EXPECT_EQ (menus.asked.size(), 1u);
}

// The key steppers of the zone table are 36 px wide and show note names.
TEST_F (BrnContTest, AStepperWritesItsNoteNameLeftOfItsArrows)
{
    constexpr int noteNames = 777;
    control.minValue = 0;
    control.maxValue = 127;
    control.format = noteNames;
    control.setup (0, 0, 36, 18, BrnCont::stepperBar);
    // The rightmost stepperArrowWidth columns of the 36 px control.
    const juce::Rectangle<int> arrows (36 - BrnCont::stepperArrowWidth, 0, BrnCont::stepperArrowWidth, 18);
    const auto textColour = control.valueColour;

    // Each key is painted twice: once with a transparent value colour and once with the real one.
    // The pixels that differ are exactly the text.
    for (const int key : { 0, 10, 61, 127 })
    {
        control.setValueQuietly (key);
        control.valueColour = juce::Colours::transparentBlack;
        const auto withoutText = paintedAlone (control);
        control.valueColour = textColour;
        const auto withText = paintedAlone (control);

        int inArrows = 0, leftOfArrows = 0;

        for (int y = 0; y < withText.getHeight(); ++y)
            for (int x = 0; x < withText.getWidth(); ++x)
                if (withText.getPixelAt (x, y) != withoutText.getPixelAt (x, y))
                    ++(arrows.contains (x, y) ? inArrows : leftOfArrows);

        EXPECT_EQ (inArrows, 0) << rig.controller->objects.parameterValueText (noteNames, key);
        // More than 20 changed pixels shows that some text was drawn at all. The failure message
        // prints the text expected for the key.
        EXPECT_GT (leftOfArrows, 20) << rig.controller->objects.parameterValueText (noteNames, key);
    }
}
