/*
 * Tests the virtual parameter table page: its layout and headings, how presses on the grid select
 * cells, scrolling by wheel, thumb, bar and row drag, the CLOSE, WRITE and EDIT buttons, and the
 * value editor that EDIT shows for a picked cell. The fixture's rig holds three programs (six
 * entries, twenty entries and a three-entry table), selects the six-entry one on channel 4 and
 * shows the page. Grid presses queue words in grid.eventQueue, and dispatching the grid's and
 * editor's pending messages hands them on to the page and the editor. sent() returns only what the
 * instrument received since its previous call, so each check sees just its own traffic.
 */
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "kit/KitEvents.h"
#include "pages/VinfoPclass.h"
#include "pages/VptCells.h"
#include "pages/VptProgramRig.h"
#include "parameters/ParamTypes.h"
#include "objects/ProgramObject.h"
#include "support/MenuAnswerer.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"
#include "support/SequenceMessages.h"

// The virtual parameter table page on its own, shown over the page area of a
// 1028 x 730 editor for a channel whose edit buffer holds a test program.
namespace
{
    using Rect = juce::Rectangle<int>;
    using Codes = std::vector<int>;

    constexpr int pageChannel = 4;
    // The program IDs under which the rig holds the three test programs.
    constexpr int sixEntries = 11, twentyEntries = 12, threeEntries = 13;

    // A table of three entries. The test further down shows that the page treats such a program as
    // having no table: every cell is blank.
    juce::MemoryBlock tooShortATable()
    {
        TestProgram program;
        program.table = { { 1, 1, 5, 7 }, { 1, 2, 5, 7 }, { 1, 3, 5, 7 } };
        return programObject (program);
    }

    class VirtualParameterPageTest : public ::testing::Test
    {
    protected:
        VirtualParameterPageTest()
        {
            // The program is selected before the page is shown so the grid reads it. The final
            // sent() sets the baseline, so traffic from selecting and showing is not counted.
            rig.select (sixEntries, pageChannel);
            page.showForChannel (pageChannel, { 16, 64, 996, 646 });
            sent();
        }

        Codes takeCodes()
        {
            Codes codes;

            // Each queued word is cast to int, and the queue is cleared so the next call sees only
            // new words.
            for (const auto word : grid.eventQueue)
                codes.push_back ((int) word);

            grid.eventQueue.clear();
            return codes;
        }

        // What the instrument received since the last call.
        std::vector<std::vector<int>> sent()
        {
            auto all = rig.receivedBytes();
            // Worked example: if 10 messages had arrived before and 12 have now, the last 2 are
            // returned and the baseline becomes 12.
            std::vector<std::vector<int>> recent (all.begin() + (std::ptrdiff_t) sentBefore, all.end());
            sentBefore = all.size();
            return recent;
        }

        // The middle of a row shown on screen.
        int yOfShownRow (int shownRow) const { return shownRow * grid.rowHeight + grid.rowHeight / 2; }

        VptProgramRig rig { { { sixEntries, programWithEntries (6) }, { twentyEntries, programWithEntries (20) },
                              { threeEntries, tooShortATable() } } };
        VinfoPclass page { rig.controller.get() };
        // Bound to the page's grid, so it must be declared after `page`.
        vptGrid& grid = *page.grid;
        size_t sentBefore = 0;
    };
}

TEST_F (VirtualParameterPageTest, EditWriteAndCloseShowBelowTheGridOnAnOpaquePage)
{
    EXPECT_EQ (page.getBounds(), Rect (16, 64, 996, 646));
    EXPECT_TRUE (page.isOpaque());
    // 540 px of height at 36 px per row gives the 15 visible rows.
    EXPECT_EQ (grid.getBounds(), Rect (84, 56, 810, 540));
    EXPECT_TRUE (grid.isVisible());
    EXPECT_EQ (grid.visibleRows(), 15);

    const std::pair<const char*, int> buttons[] = { { "EDIT", 968 }, { "WRITE", 969 }, { "CLOSE", 1111 } };
    ASSERT_EQ (page.buttons.size(), 3);

    for (int i = 0; i < 3; ++i)
    {
        auto& button = *page.buttons[i];
        EXPECT_EQ (button.caption, buttons[i].first);
        EXPECT_EQ (button.id, buttons[i].second);
        EXPECT_TRUE (button.isVisible()) << button.caption;
        // The three buttons start at x 685, 780 and 875: each is 80 wide with 15 px between them.
        EXPECT_EQ (button.getBounds(), Rect (685 + 95 * i, 606, 80, 32)) << button.caption;
        EXPECT_TRUE (button.noPressedLook) << button.caption;
        EXPECT_EQ (button.faceHeight, 20);
    }

    ASSERT_NE (page.valueControl, nullptr);
    EXPECT_FALSE (page.valueControl->isVisible()) << "the entry editor waits for EDIT";
    EXPECT_EQ (page.valueControl->getParentComponent(), &page);

    // The editor (a bar 22 high) and its caption, once shown, stand in the
    // buttons' row left of them, inside the page over a 1028 x 730 editor.
    const auto editor = VinfoPclass::editorArea(), caption = VinfoPclass::editorCaptionArea();
    const auto row = page.buttons[0]->getBounds();
    EXPECT_LE (editor.getRight(), row.getX());
    EXPECT_LE (caption.getRight(), editor.getX());
    EXPECT_GE (editor.getY(), row.getY());
    EXPECT_LE (editor.getY() + 22, row.getBottom());
    EXPECT_EQ (caption.getY(), editor.getY());
    // The editor and its caption must lie inside the page's 996-wide area.
    EXPECT_TRUE (Rect (0, 0, 996, 666).contains (editor.getUnion (caption)));
}

TEST_F (VirtualParameterPageTest, TheTitleAndHeadingsStandOverTheGridsColumns)
{
    EXPECT_EQ (page.titleArea(), Rect (44, 16, 200, 14));

    const std::pair<const char*, Rect> expected[] = {
        { "Unique ID", { 84, 36, 100, 14 } },      { "Virtual Parameter", { 129, 36, 340, 14 } },
        { "Sub System", { 469, 36, 100, 14 } },    { "Assigned to:", { 569, 36, 220, 14 } },
        { "Entry Value", { 779, 36, 80, 14 } },
    };

    const auto headings = page.headings();
    ASSERT_EQ (headings.size(), std::size (expected));

    for (size_t i = 0; i < headings.size(); ++i)
    {
        EXPECT_EQ (headings[i].text, expected[i].first);
        EXPECT_EQ (headings[i].area, expected[i].second) << expected[i].first;
    }

    // Light text on the dark panel: each text leaves bright pixels in its area.
    const auto image = paintedAlone (page);
    auto areas = std::vector<Rect> { page.titleArea() };

    for (auto& heading : headings)
        areas.push_back (heading.area);

    for (auto area : areas)
    {
        // Every pixel of each area is scanned for its highest brightness; above 0.6 counts as
        // drawn text.
        float brightest = 0.0f;

        for (int y = area.getY(); y < area.getBottom(); ++y)
            for (int x = area.getX(); x < area.getRight(); ++x)
                brightest = juce::jmax (brightest, image.getPixelAt (x, y).getBrightness());

        EXPECT_GT (brightest, 0.6f) << area.toString();
    }
}

TEST_F (VirtualParameterPageTest, PressesQueueASelectionOnlyWhereAnEntryCouldBeEdited)
{
    using Mods = juce::ModifierKeys;
    const Mods leftButton (Mods::leftButtonModifier), rightButton (Mods::rightButtonModifier);
    const Mods controlHeld (Mods::leftButtonModifier | Mods::ctrlModifier);

    // Each case clicks at x in the middle of a shown row with the given mouse buttons, then checks
    // the queued codes and the column and row the grid selected.
    struct Case { int x, shownRow; Mods mods; Codes codes; int column; };
    const Case cases[] = {
        { 670, 0, leftButton, { 6 }, 4 },          // controller number
        { 730, 5, leftButton, { 6 }, 5 },          // entry value, last entry
        { 730, 6, leftButton, {}, 5 },             // past the entries
        { 200, 1, leftButton, { 6 }, 1 },          // a labelled row's name
        { 200, 2, leftButton, {}, 1 },             // past the labels
        { 20, 0, leftButton, {}, 0 },
        { 430, 0, leftButton, {}, 2 },
        { 560, 0, leftButton, {}, 3 },
        { 45, 0, leftButton, {}, 0 },              // the edge between columns 0 and 1
        { 770, 0, leftButton, {}, 0 },             // right of the last column, left of the bar
        { 670, 0, rightButton, { 6, 91 }, 4 },
        { 20, 3, controlHeld, { 91 }, 0 },
        { 770, 14, rightButton, { 91 }, 0 },
    };

    for (auto& c : cases)
    {
        // With six entries, rows 0 to 5 hold entries and row 6 is past them. Row 1 carries a label
        // and row 2 doesn't. Where nothing can be edited no code 6 is queued, and edges and points
        // right of the last column select column 0.
        MouseDriver (grid).withModifiers (c.mods).click (c.x, yOfShownRow (c.shownRow));
        // A right press on an editable cell adds code 91 after 6. A control-held left press or a
        // right press elsewhere queues 91 alone.
        EXPECT_EQ (takeCodes(), c.codes) << c.x << ", row " << c.shownRow;
        EXPECT_EQ (grid.selectedColumn, c.column) << c.x;
        EXPECT_EQ (grid.selectedRow, c.shownRow) << c.x;
    }

    // A double click on row 0 queues code 13.
    grid.mouseDoubleClick (MouseDriver::eventOn (grid, { 200.0f, 20.0f }, { 200.0f, 20.0f }, leftButton));
    EXPECT_EQ (takeCodes(), Codes { 13 });
}

TEST_F (VirtualParameterPageTest, WithoutATableEveryRowIsEmptyAndNoPressSelects)
{
    // Reselecting the three-entry program leaves every cell of every row blank. Presses on the
    // name, controller and value columns then queue nothing, yet the row is still selected.
    rig.select (threeEntries, pageChannel);

    for (int row = 0; row < grid.rowCount; ++row)
        for (int column = 0; column < vptColumnCount; ++column)
            EXPECT_EQ (getCellText (rig.controller.get(), grid.channel, row, column), "") << row << ", " << column;

    for (const int x : { 200, 670, 730 })
        MouseDriver (grid).click (x, yOfShownRow (0));

    EXPECT_EQ (takeCodes(), Codes {});
    EXPECT_EQ (grid.selectedRow, 0) << "the row is selected all the same";
}

TEST_F (VirtualParameterPageTest, TheWheelScrollsBetweenTheEndsAndTurnsBackAtOnce)
{
    // Each wheel step moves one row. Thirty steps overshoot, and the top row stops at 24 with the
    // thumb's position at the same value.
    for (int step = 0; step < 30; ++step)
        MouseDriver (grid).wheel (-1.0f);

    EXPECT_EQ (grid.topRow, 24);
    EXPECT_EQ (grid.scrollPosition, 24) << "the thumb stays in its track";

    // The reverse step moves at once; the overshoot does not have to be worked off first.
    MouseDriver (grid).wheel (1.0f);
    EXPECT_EQ (grid.topRow, 23) << "the first step back moves";

    for (int step = 0; step < 30; ++step)
        MouseDriver (grid).wheel (1.0f);

    EXPECT_EQ (grid.topRow, 0);
    EXPECT_EQ (grid.scrollPosition, 0);

    MouseDriver (grid).wheel (-1.0f);
    EXPECT_EQ (grid.topRow, 1);

    // A zero wheel delta leaves the position where it is.
    MouseDriver (grid).wheel (0.0f);
    EXPECT_EQ (grid.topRow, 1);
}

TEST_F (VirtualParameterPageTest, TheThumbDraggedToTheBottomShowsTheLastRows)
{
    // The thumb's position is worked out when the grid is painted, so it is painted before the
    // thumb is pressed.
    paintedAlone (grid);
    ASSERT_EQ (grid.thumbTop, 0);

    MouseDriver thumb (grid);
    // x 790 lies in the scroll bar at the grid's right edge, and y 20 lies on the thumb while it
    // is at the top.
    thumb.press (790, 20);
    EXPECT_TRUE (grid.thumbPressed);
    thumb.drag (790, 300);
    EXPECT_GT (grid.topRow, 0);
    EXPECT_LT (grid.topRow, 24);
    // A drag far below the grid is clamped to the last top row, 24.
    thumb.drag (790, 2000);
    thumb.release (790, 2000);

    EXPECT_EQ (grid.topRow, 24);
    EXPECT_EQ (grid.scrollPosition, 24);

    paintedAlone (grid);
    // The thumb is 43 px tall, so at the bottom of the 540 px track its top is 497.
    EXPECT_EQ (grid.thumbTop, 540 - 43) << "the thumb at the bottom of its track";
}

TEST_F (VirtualParameterPageTest, AHeldBarPressRepeatsUntilReleased)
{
    paintedAlone (grid);
    MouseDriver bar (grid);
    // A press below the thumb moves one row at once and starts the repeat timer. Each tick adds
    // one row, so three ticks take it from 1 to 4.
    bar.press (790, 300);   // below the thumb
    EXPECT_EQ (grid.topRow, 1);
    EXPECT_TRUE (grid.isTimerRunning());

    for (int tick = 0; tick < 3; ++tick)
        grid.timerCallback();

    EXPECT_EQ (grid.topRow, 4);
    bar.release (790, 300);
    EXPECT_FALSE (grid.isTimerRunning());

    // Repainting moves the thumb down to row 3, so y 2 is now above it and the press steps back
    // one row per press and per tick.
    paintedAlone (grid);
    bar.press (790, 2);      // above the thumb, now lower down
    EXPECT_EQ (grid.topRow, 3);
    grid.timerCallback();
    EXPECT_EQ (grid.topRow, 2);
    bar.release (790, 2);
    EXPECT_FALSE (grid.isTimerRunning());
}

TEST_F (VirtualParameterPageTest, DraggingRowsPastAnEdgeMovesThemWithinTheList)
{
    MouseDriver rows (grid);
    rows.press (200, yOfShownRow (3));

    // Each drag event below the grid's bottom (600 > 540) moves one row, up to the limit of 24.
    // This path leaves the thumb's position at 0.
    for (int step = 0; step < 30; ++step)
        rows.drag (200, 600);

    EXPECT_EQ (grid.topRow, 24);
    EXPECT_EQ (grid.scrollPosition, 0) << "the thumb does not follow";

    for (int step = 0; step < 30; ++step)
        rows.drag (200, -10);

    EXPECT_EQ (grid.topRow, 0);
    rows.release (200, -10);

    // A grid taller than its rows has nowhere to go.
    grid.setSize (810, 36 * 45);
    rows.press (200, 10);
    rows.drag (200, 36 * 45 + 10);
    EXPECT_EQ (grid.topRow, 0);
}

TEST_F (VirtualParameterPageTest, ScrolledRowsShowTheEntriesFurtherDown)
{
    rig.select (twentyEntries, pageChannel);

    for (int step = 0; step < 10; ++step)
        MouseDriver (grid).wheel (-1.0f);

    // With the list scrolled 10 rows, the first column reads row + 10: row 10 shows "20" and row
    // 19 shows "29". Row 20 is past the twenty entries and is blank.
    ASSERT_EQ (grid.topRow, 10);
    const auto rows = readVptRows (*rig.controller, grid.channel, grid.topRow, grid.visibleRows());
    EXPECT_EQ (rows.counts.entryCount, 20);
    ASSERT_EQ (rows.texts.size(), 15u);
    EXPECT_EQ (rows.texts[0][0], "20");
    EXPECT_EQ (rows.texts[0][5], "10");
    EXPECT_EQ (rows.texts[9][0], "29");
    EXPECT_EQ (rows.texts[10][0], "") << "row 20 is past the entries";
}

TEST_F (VirtualParameterPageTest, CloseAndWriteQueueTheChannelsProgramAndEditNothing)
{
    const int programRow = ParamRowNumber::strip (pageChannel, ParamRowNumber::program);

    // Button 2 is CLOSE with code 13 and button 1 is WRITE with code 20. Each press queues one
    // type-11 word for the channel, carrying the program row's value.
    for (auto [button, code] : { std::pair { 2, 13 }, { 1, 20 } })
    {
        // Row values below 1 are passed on as 1, so 0, -7 and 1 all give 1, while 300 goes through
        // as 300.
        for (auto [rowValue, expected] : { std::pair { 0, 1 }, { -7, 1 }, { 1, 1 }, { 300, 300 } })
        {
            rig.controller->paramValue.set (programRow, rowValue);
            page.buttons[button]->notifyListeners();
            ASSERT_EQ (page.eventQueue.size(), 1) << code;
            const auto word = page.eventQueue.getFirst();
            EXPECT_EQ (KitEventWord::code (word), code);
            EXPECT_EQ (KitEventWord::type (word), 11);
            EXPECT_EQ (KitEventWord::channel (word), pageChannel);
            EXPECT_EQ (KitEventWord::value (word), expected) << code << ": " << rowValue;
            page.eventQueue.clear();
        }
    }

    page.buttons[0]->notifyListeners();
    // A button the page doesn't own, even with CLOSE's caption and ID, queues nothing, just as
    // EDIT with nothing picked queues nothing.
    StsBut stranger ("CLOSE", 1111, false, 20, 12.0f);
    page.stsbutClicked (&stranger, 1111);
    EXPECT_TRUE (page.eventQueue.isEmpty());
}

TEST_F (VirtualParameterPageTest, TheGridsPicksReadyTheEditorAndChangeNothing)
{
    rig.select (twentyEntries, pageChannel);
    const auto imageBefore = rig.controller->objects.editBuffers[pageChannel]->image;

    // A right press on row 2's value queues two grid words. Once they are dispatched, nothing is
    // edited or sent and the editor stays hidden.
    MouseDriver (grid).withModifiers (juce::ModifierKeys::rightButtonModifier).click (730, yOfShownRow (2));
    ASSERT_EQ (grid.eventQueue.size(), 2);
    grid.dispatchPendingMessages();
    page.valueControl->dispatchPendingMessages();

    EXPECT_TRUE (grid.eventQueue.isEmpty());
    EXPECT_FALSE (page.valueControl->isVisible());
    EXPECT_EQ (rig.controller->objects.editBuffers[pageChannel]->image, imageBefore);
    EXPECT_TRUE (sent().empty());

    // The editor's word for the editor shell, passed on.
    ASSERT_EQ (page.eventQueue.size(), 1);
    const auto word = page.eventQueue.getFirst();
    EXPECT_EQ (KitEventWord::code (word), 19);
    EXPECT_EQ (KitEventWord::index (word), 2);
    EXPECT_EQ (KitEventWord::type (word), 1);
    EXPECT_EQ (KitEventWord::channel (word), pageChannel);
}

TEST_F (VirtualParameterPageTest, EditShowsThePickedEntryWhoseChangesGoToTheInstrumentAndShowAtOnce)
{
    struct Case
    {
        int x, row;
        const char* caption;
        int minValue, format, group, addressField, present;
        std::function<void (BrnCont&)> change;
        int changed;
        juce::String shown;
    };

    MenuAnswerer menus;
    const auto wheelUp = [] (BrnCont& control) { MouseDriver (control).wheel (1.0f); };
    const auto fromMenu = [&menus] (BrnCont& control) { menus.chooseText ("100"); MouseDriver (control).click (20, 10); };

    // In the six-entry program a row's entry value equals its row and its controller is 20 plus
    // the row, which gives the present values 2, 4, 23 and 25.
    const Case cases[] = {
        { 730, 2, "Entry Value", -1, 783, 1, 1, 2,  wheelUp,  3,   "3" },
        { 730, 4, "Entry Value", -1, 783, 1, 1, 4,  fromMenu, 100, "100" },
        { 670, 3, "MIDI CC",      1,   0, 2, 2, 23, wheelUp,  24,  "# 24" },
        { 670, 5, "MIDI CC",      1,   0, 2, 2, 25, fromMenu, 100, "# 100" },
    };

    auto& control = *page.valueControl;

    for (const auto& c : cases)
    {
        const int column = c.x == 730 ? 5 : 4;
        MouseDriver (grid).click (c.x, yOfShownRow (c.row));
        grid.dispatchPendingMessages();
        control.dispatchPendingMessages();
        // The words from picking the cell are cleared, so any word left after the change came from
        // the edit.
        page.eventQueue.clear();
        EXPECT_FALSE (control.isVisible()) << c.caption << " " << c.row;

        // (10, 18) lies inside the EDIT button's 80 x 32 area.
        MouseDriver (*page.buttons[0]).click (10, 18);
        ASSERT_TRUE (control.isVisible()) << c.caption << " " << c.row;
        EXPECT_EQ (control.getBounds(), VinfoPclass::editorArea());
        EXPECT_EQ (control.caption, c.caption);
        EXPECT_EQ (control.minValue, c.minValue);
        EXPECT_EQ (control.maxValue, 127);
        EXPECT_EQ (control.format, c.format);
        EXPECT_EQ (control.group, c.group);
        EXPECT_EQ (control.value, c.present) << "the entry's present value";
        EXPECT_TRUE (sent().empty());

        c.change (control);
        control.dispatchPendingMessages();

        // The value is offset by 8192 and split into 7-bit halves: 3 gives 8195, sent as 64 and 3;
        // 100 gives 8292, sent as 64 and 100.
        const int wire = c.changed + 8192;
        EXPECT_EQ (sent(), sequenceOn (0xB0 + pageChannel, { 9, 0, c.row, c.addressField, 0, wire / 128, wire % 128 }))
            << c.caption << " " << c.row;
        EXPECT_EQ (getCellText (rig.controller.get(), pageChannel, c.row, column), c.shown);
        EXPECT_TRUE (page.eventQueue.isEmpty()) << "an edit is not the editor shell's business";
    }

    // The entry's bytes in the program image itself.
    const auto image = ObjectBytes::of (rig.controller->objects.editBuffers[pageChannel]->image);
    // Entries start after the label header and are 4 bytes each: byte 2 holds the entry value and
    // byte 3 the controller.
    const int table = ProgramObject::virtualTableOffset (image) + ProgramObject::labelHeaderSize;
    EXPECT_EQ (image.signedAt (table + 4 * 2 + 2), 3);
    EXPECT_EQ (image.signedAt (table + 4 * 4 + 2), 100);
    EXPECT_EQ (image.signedAt (table + 4 * 3 + 3), 24);
    EXPECT_EQ (image.signedAt (table + 4 * 5 + 3), 100);
    EXPECT_EQ (image.signedAt (table + 4 * 1 + 2), 1) << "other entries stay";

    // The editor's range ends the value: "---" below 0.
    MouseDriver (grid).click (730, yOfShownRow (0));
    grid.dispatchPendingMessages();
    MouseDriver (*page.buttons[0]).click (10, 18);
    // Row 0's value is 0. Two steps down reach -1, which is the editor's minimum, so the second
    // step does not go lower. The cell shows "---".
    MouseDriver (control).wheel (-1.0f);
    MouseDriver (control).wheel (-1.0f);
    control.dispatchPendingMessages();
    EXPECT_EQ (control.value, -1);
    EXPECT_EQ (getCellText (rig.controller.get(), pageChannel, 0, 5), "---");
}

TEST_F (VirtualParameterPageTest, EditDoesNothingWithoutAnEditableEntryPicked)
{
    struct Case { const char* what; int program, x, shownRow; };
    const Case cases[] = {
        { "nothing picked yet",          sixEntries,   0,   -1 },
        { "the id column",               sixEntries,   20,  0 },
        { "a labelled row's name",       sixEntries,   200, 1 },
        { "the controller's name",       sixEntries,   560, 0 },
        { "the value past the entries",  sixEntries,   730, 6 },
        { "a program without a table",   threeEntries, 730, 0 },
    };

    for (const auto& c : cases)
    {
        // A fresh page per case makes sure no pick from an earlier case carries over.
        VinfoPclass fresh { rig.controller.get() };
        rig.select (c.program, pageChannel);
        fresh.showForChannel (pageChannel, { 16, 64, 996, 646 });
        sent();

        // A row of -1 means no press at all before EDIT.
        if (c.shownRow >= 0)
            MouseDriver (*fresh.grid).click (c.x, yOfShownRow (c.shownRow));

        fresh.grid->dispatchPendingMessages();
        fresh.valueControl->dispatchPendingMessages();
        MouseDriver (*fresh.buttons[0]).click (10, 18);

        EXPECT_FALSE (fresh.valueControl->isVisible()) << c.what;
        EXPECT_TRUE (sent().empty()) << c.what;
    }
}

// Another program arrives on the channel (from the instrument or the host)
// between two steps of the entry editor: the first step reached the
// instrument, the second must not, whether or not the new program has an
// entry in the edited row; the new program's image stays as it came.
TEST_F (VirtualParameterPageTest, AProgramChangeBetweenTwoStepsPutsTheEditorAwayAndSendsNothingMore)
{
    struct Case { const char* what; int arriving; bool toldOfTheChange; };
    const Case cases[] = {
        { "a program without the entry",          threeEntries,  false },
        { "a program with an entry in that row",  twentyEntries, false },
        { "the editor told of the change first",  twentyEntries, true },
    };

    auto& control = *page.valueControl;
    const auto step = [&control] { MouseDriver (control).wheel (1.0f); control.dispatchPendingMessages(); };

    for (const auto& c : cases)
    {
        // Each case starts from the six-entry program with row 5's value picked and the editor
        // shown, then resets the baseline.
        rig.select (sixEntries, pageChannel);
        page.showForChannel (pageChannel, { 16, 64, 996, 646 });
        MouseDriver (grid).click (730, yOfShownRow (5));
        grid.dispatchPendingMessages();
        MouseDriver (*page.buttons[0]).click (10, 18);   // EDIT
        ASSERT_TRUE (control.isVisible()) << c.what;
        sent();

        step();
        // The first step takes the value from 5 to 6, giving 8198, sent as 64 and 6.
        const int wire = 6 + 8192;
        EXPECT_EQ (sent(), sequenceOn (0xB0 + pageChannel, { 9, 0, 5, 1, 0, wire / 128, wire % 128 })) << c.what;

        rig.select (c.arriving, pageChannel);
        // The arriving program's image is kept, to show that the second step leaves it as it came.
        const auto arrived = rig.controller->objects.editBuffers[pageChannel]->image;

        // Dispatching the edit buffer's messages tells the editor of the new program, and it hides
        // at once. In the other cases the second step itself finds the change.
        if (c.toldOfTheChange)
        {
            rig.controller->objects.editBuffers[pageChannel]->dispatchPendingMessages();
            EXPECT_FALSE (control.isVisible()) << c.what;
        }

        step();

        EXPECT_TRUE (sent().empty()) << c.what;
        EXPECT_EQ (rig.controller->objects.editBuffers[pageChannel]->image, arrived) << c.what;
        EXPECT_FALSE (control.isVisible()) << c.what;
    }

    // The editor serves the new program once shown for it.
    MouseDriver (grid).click (730, yOfShownRow (5));
    grid.dispatchPendingMessages();
    MouseDriver (*page.buttons[0]).click (10, 18);
    step();
    const int wire = 6 + 8192;
    EXPECT_EQ (sent(), sequenceOn (0xB0 + pageChannel, { 9, 0, 5, 1, 0, wire / 128, wire % 128 }));
    EXPECT_EQ (getCellText (rig.controller.get(), pageChannel, 5, 5), "6");
}

// What else the channel's edit buffer announces (a part of an edit dump
// stored) and another channel's new program leave the editor where it is.
TEST_F (VirtualParameterPageTest, TheEditorStaysWhileItsChannelKeepsItsProgram)
{
    MouseDriver (grid).click (730, yOfShownRow (1));
    grid.dispatchPendingMessages();
    MouseDriver (*page.buttons[0]).click (10, 18);
    ASSERT_TRUE (page.valueControl->isVisible());

    auto& own = *rig.controller->objects.editBuffers[pageChannel];
    auto& other = *rig.controller->objects.editBuffers[pageChannel + 1];
    // An 8-byte block of zeros stored in this channel's buffer, plus a new program on the next
    // channel, must not hide the editor.
    own.storeDumpBlock (juce::MemoryBlock (8, true));
    rig.select (twentyEntries, pageChannel + 1);
    own.dispatchPendingMessages();
    other.dispatchPendingMessages();
    EXPECT_TRUE (page.valueControl->isVisible());

    MouseDriver (*page.valueControl).wheel (1.0f);
    page.valueControl->dispatchPendingMessages();
    // The step takes row 1's value from 1 to 2, giving 8194, sent as 64 and 2.
    const int wire = 2 + 8192;
    EXPECT_EQ (sent(), sequenceOn (0xB0 + pageChannel, { 9, 0, 1, 1, 0, wire / 128, wire % 128 }))
        << "the step still goes to the instrument";
}

TEST_F (VirtualParameterPageTest, ShowingThePageAgainPutsTheEditorAway)
{
    MouseDriver (grid).click (730, yOfShownRow (1));
    grid.dispatchPendingMessages();
    MouseDriver (*page.buttons[0]).click (10, 18);
    ASSERT_TRUE (page.valueControl->isVisible());

    // Parking and showing the page again, here for another channel, hides the editor that was
    // open.
    page.park();
    page.showForChannel (pageChannel + 1, { 16, 64, 996, 646 });
    EXPECT_FALSE (page.valueControl->isVisible());
}
