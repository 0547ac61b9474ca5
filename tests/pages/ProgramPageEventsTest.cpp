/*
 * Checks how the program page turns gestures on its controls, and echoes of parameter rows, into
 * edits, MIDI messages and display updates. The fixture loads a synth program whose table assigns
 * controllers 74, 3 and 6, plus an organ program; each test shows one of them with selectAndShow.
 * It then drives controls with MouseDriver, passes built event words to controlChanged, or calls
 * showParameterValue the way an echo from the controller would. Rows are numbered as channel * 16
 * + offset for channel-strip rows, with controllerRow giving a controller's row.
 */
#include <gtest/gtest.h>

#include "pages/ProgramPageRig.h"
#include "support/MouseDriver.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // Channel 2's page on a synth program that assigns controllers 3, 6 and 74
    // and an organ program, both in the instrument's bank.
    struct ProgramPageEventsTest : ::testing::Test
    {
        ProgramPageEventsTest()
        {
            TestProgram synth;
            synth.name = "Lead";
            synth.labels = { { 1, "Cutoff" }, { 2, "Drive" }, { 3, "Sweep" } };
            // The test below expects controller 3's control to carry the caption "Drive" and to
            // start at 20, so one wheel step up sends 21.
            synth.table = { { 1, 1, 10, 74 }, { 1, 2, 20, 3 }, { 1, 3, 30, 6 }, { 1, 3, 0, 255 } };
            auto synthBytes = programObject (synth);
            synthBytes[30] = 7;

            rig.loadBank ({ { synthProgram, synthBytes }, { organProgram, pageProgram ("Organ", 4, true) } });
        }

        void showSynth() { rig.selectAndShow (synthProgram); }
        void showOrgan() { rig.selectAndShow (organProgram); }

        Messages sentAfter (const std::function<void()>& gesture)
        {
            // Clears what the instrument has received first, so the result holds only the
            // gesture's messages.
            rig.instrument.clearReceived();
            gesture();
            return rig.receivedBytes();
        }

        int value (int row) const { return rig.processor->controller.paramValue[row]; }

        ProgramPageRig rig;
        PrgSelClass& page = *rig.page;
        MidiCntrState& controller = rig.controller();
        // Channel 2's level row: 2 * 16 + 10 = 42, which is the id of slot 0.
        const int levelRow = 2 * 16 + 10;
        static constexpr int synthProgram = 10, organProgram = 11;
    };
}

TEST_F (ProgramPageEventsTest, ALevelDragOrWheelStepEditsRow42AndShowsAtOnce)
{
    showSynth();
    auto& level = rig.slot (0);
    ASSERT_EQ (level.id, 42);

    MouseDriver mouse (level);
    mouse.press (25, 100);
    mouse.drag (25, 40);
    mouse.release (25, 40);

    const int dragged = level.value;
    // Dragging up from y 100 to y 40 has to move the fader away from 0 for the later checks to
    // mean anything.
    EXPECT_NE (dragged, 0) << "the drag moved the fader";
    EXPECT_EQ (value (levelRow), dragged);
    EXPECT_EQ (level.valueText, controller.objects.parameterValueText (ParamFormat::levelDb, dragged));

    mouse.wheel (-1.0f);
    // A wheel step of -1 lowers the value, and the row, by one unit.
    EXPECT_EQ (level.value, dragged - 1);
    EXPECT_EQ (value (levelRow), dragged - 1);
}

TEST_F (ProgramPageEventsTest, DrawbarsAndAssignedControllersReachTheInstrumentOnTheirController)
{
    showOrgan();
    MouseDriver drawbar (rig.slot (7));

    const auto drawn = sentAfter ([&]
    {
        drawbar.press (17, 10);
        drawbar.drag (17, 80);
        drawbar.release (17, 80);
    });

    const int v = rig.slot (7).value;
    EXPECT_GT (v, 0);
    ASSERT_FALSE (drawn.empty());
    // 0xB2 is a MIDI control change on the third channel (zero-based 2), here for controller 12
    // with the drawbar's value.
    EXPECT_EQ (drawn.back(), (std::vector<int> { 0xB2, 0x0C, v }));
    EXPECT_EQ (value (rig.controllerRow (12)), v);

    showSynth();
    auto* sweep = rig.controlOfRow (515);
    // Row 515 is the row of controller 3 on channel 2.
    ASSERT_NE (sweep, nullptr) << "controller 3 of channel 2";
    EXPECT_EQ (sweep->caption, "Drive");

    MouseDriver knob (*sweep);
    EXPECT_EQ (sentAfter ([&] { knob.wheel (1.0f); }), (Messages { { 0xB2, 0x03, 21 } }));
    EXPECT_EQ (value (515), 21);
    EXPECT_EQ (sweep->value, 21);
}

TEST_F (ProgramPageEventsTest, TheFxSlotControlsTakeNoEdits)
{
    showSynth();

    for (int slot : { 2, 3, 5 })
    {
        auto& fxSlot = rig.slot (slot);
        const int before = value (fxSlot.id);
        MouseDriver mouse (fxSlot);

        // Neither a wheel step nor a click on slots 2, 3 or 5 sends a message or changes their
        // rows.
        EXPECT_TRUE (sentAfter ([&] { mouse.wheel (1.0f); mouse.click (70, 30); }).empty()) << slot;
        EXPECT_EQ (value (fxSlot.id), before) << slot;
    }
}

TEST_F (ProgramPageEventsTest, OnlyTheChannelStripsFxRowsAreFilteredOut)
{
    showSynth();
    const int c = rig.channel;

    struct Case { int row; bool edited; };
    const Case cases[] =
    {
        { c * 16 + 0, false }, { c * 16 + 3, false }, { c * 16 + 6, false },
        { rig.controllerRow (3), true }, { rig.controllerRow (6), true }, { rig.controllerRow (12), true },
        { c * 16 + 9, true }, { 5000, false }
    };

    for (auto& k : cases)
    {
        const int before = value (k.row);
        // Each row gets an event word with code 7 and value 5 in that row's own group; an edit
        // counts only if the row's value changes.
        page.controlChanged (KitEventWord::make (7, k.row, controller.paramGroup[k.row], c, 5));
        EXPECT_EQ (value (k.row) != before, k.edited) << "row " << k.row;
    }
}

TEST_F (ProgramPageEventsTest, HoveringAControlNamesItsRowAndLeavingClearsIt)
{
    showOrgan();

    MouseDriver drawbar (rig.slot (7));
    drawbar.enter();
    EXPECT_EQ (page.nameLabel->text, controller.getParameterName (rig.controllerRow (12)));
    EXPECT_TRUE (page.nameLabel->text.isNotEmpty());

    drawbar.exit();
    EXPECT_EQ (page.nameLabel->text, "");

    // The level fader reports no hover, so the name stays empty.
    MouseDriver (rig.slot (0)).enter();
    EXPECT_EQ (page.nameLabel->text, "") << "Level does not report the pointer";

    showSynth();
    auto* six = rig.controlOfRow (rig.controllerRow (6));
    ASSERT_NE (six, nullptr);
    MouseDriver (*six).enter();
    EXPECT_EQ (page.nameLabel->text, controller.getParameterName (rig.controllerRow (6))) << "controller 6 is named like any controller";
    EXPECT_TRUE (page.nameLabel->text.isNotEmpty());
}

TEST_F (ProgramPageEventsTest, EchoesOfRowsShowOnTheControlsBoundToThem)
{
    showSynth();
    auto* cutoff = rig.controlOfRow (rig.controllerRow (74));
    ASSERT_NE (cutoff, nullptr);
    page.showParameterValue (rig.controllerRow (74), 99);
    EXPECT_EQ (cutoff->value, 99);

    // 3 * 16 + 10 is channel 3's level row; it leaves slot 0 untouched, and the following echo of
    // channel 2's row then sets it to -12.
    page.showParameterValue (3 * 16 + 10, 5);
    page.showParameterValue (rig.channel * 16 + 10, -12);
    EXPECT_EQ (rig.slot (0).value, -12) << "only the page's channel shows";
}

TEST_F (ProgramPageEventsTest, ABurstOfProgramEchoesReShowsThePageOnceAfterTheLast)
{
    showSynth();
    const int programRow = rig.channel * 16 + 11;

    for (const int program : { organProgram, synthProgram, organProgram })
        page.showParameterValue (programRow, program);

    EXPECT_TRUE (page.refreshPending);
    EXPECT_EQ (page.getTimerInterval(), 50);
    EXPECT_EQ (page.lcd->number, synthProgram) << "not shown before the timer";

    // The refresh shows the last program echoed, the organ, and then stops the timer.
    page.timerCallback();
    EXPECT_EQ (page.lcd->number, organProgram);
    EXPECT_EQ (page.pageKind, ProgramPageLayout::organKind);
    EXPECT_FALSE (page.refreshPending);
    EXPECT_FALSE (page.isTimerRunning());
}

TEST_F (ProgramPageEventsTest, ProgramEchoesOfAnotherChannelChangeNothing)
{
    // After this call the page belongs to channel 3, so the program row of channel 2 no longer
    // concerns it.
    page.showForChannel (3, 16, 126, ProgramPageRig::pageWidth, ProgramPageRig::pageHeight);
    page.showParameterValue (rig.channel * 16 + 11, organProgram);

    EXPECT_FALSE (page.refreshPending);
    EXPECT_FALSE (page.isTimerRunning());
}
