// The virtual parameter table page in the editor window of 1028 x 730, asked
// for from the program page's display, over a program of 20 table entries:
// an entry picked, its editor shown, WRITE pressed, the table scrolled to the end.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/MainComp.h"
#include "objects/ProgramFixture.h"
#include "pages/PrgSelClass.h"
#include "pages/VinfoPclass.h"
#include "parameters/ParamTypes.h"
#include "support/MouseDriver.h"

namespace
{
    // pageChannel counts from 0; the controller's currentChannel counts from 1 and is set to
    // pageChannel + 1.
    constexpr int pageChannel = 0, factoryProgram = 1;

    // Synth controllers, the chains' first parameters and a few entries
    // without a controller or a value, as a received program holds them.
    juce::MemoryBlock twentyEntryProgram()
    {
        TestProgram program;
        program.name = "Twenty Entries";
        program.labels = { { 74, "Cutoff" }, { 71, "Resonance" }, { 73, "Attack" }, { 72, "Release" },
                           { 1, "Vibrato Depth" }, { 76, "Vibrato Rate" }, { 91, "Reverb Send" },
                           { 93, "Chorus Depth" }, { 12, "Filter Envelope" }, { 13, "Oscillator Mix" },
                           { 22, "Detune" }, { 23, "Sub Level" }, { 80, "Unison" }, { 81, "Portamento" },
                           { 82, "Arpeggiator" }, { 85, "Hold" } };

        // Paired with program.labels by index, so it holds one controller for each of the 16
        // labels.
        const int controllers[] = { 74, 127, 73, 72, 1, 76, 91, 93, 12, 13, 22, 23, 80, 81, 82, 85 };

        // Entry i gets the label's id, value i * 8 % 128 and controllers[i]: i = 3 gives { 1, 72,
        // 24, 72 } and i = 15 gives { 1, 85, 120, 85 }.
        for (size_t i = 0; i < program.labels.size(); ++i)
            program.table.push_back ({ 1, program.labels[i].id, (int) (i * 8) % 128, controllers[i] });

        // Four entries of other kinds bring the 16 to 20; -1 in the value or controller place
        // makes the entries without one that the comment above names.
        program.table.push_back ({ 4, 20, -1, -1 });
        program.table.push_back ({ 2, 30, 64, -1 });
        program.table.push_back ({ 3, 40, 0, 5 });
        program.table.push_back ({ 8, 50, 100, 127 });
        return programObject (program);
    }

    // In PROGRAM mode with a factory program on the channel, the 20-entry program
    // arrives in the channel's edit buffer; then a right press on the display.
    void openProgramInfo (MainComp& content)
    {
        auto& controller = content.controller;
        // The factory program is put on the channel before setMode (1) opens the program page on
        // it.
        controller.currentChannel = pageChannel + 1;
        controller.paramValue.set (ParamRowNumber::strip (pageChannel, ParamRowNumber::program), factoryProgram);
        content.setMode (1);
        auto& page = *content.programPage;
        // The list's messages, the editor's pending update and the page's timer are all run at
        // once instead of waiting on the message loop.
        page.browser->programList->dispatchPendingMessages();
        content.handleUpdateNowIfNeeded();
        page.timerCallback();

        {
            // The image is replaced under the buffer's editLock, and the channel's program
            // parameters are applied before that lock is released.
            auto& buffer = *controller.objects.editBuffers[pageChannel];
            const juce::ScopedLock guard (buffer.editLock);
            buffer.image = twentyEntryProgram();
            controller.applyChannelProgramParameters (pageChannel, 0, 0, 0);
        }

        // A right press on the display opens the information page; dispatching the display's
        // messages lets the page exist before infoPage is checked.
        MouseDriver (*page.lcd).withModifiers (juce::ModifierKeys::rightButtonModifier).click (100, 60);
        page.lcd->dispatchPendingMessages();
    }

    void drawProgramInfo (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;

        addEditorView (sheet, "The virtual parameter table of a 20-entry program, row 3 picked in its value column",
                       1028, 730, [] (MainComp& content)
        {
            openProgramInfo (content);

            // y = 36 * 3 + 10 = 118 lies 10 pixels into row 3 when rows are 36 high and counted
            // from 0; x 730 falls in the value column, as the label names it.
            if (content.infoPage != nullptr)
                MouseDriver (*content.infoPage->grid).click (730, 36 * 3 + 10);
        });

        addEditorView (sheet, "Row 3's entry value picked and EDIT pressed: the entry editor left of the buttons",
                       1028, 730, [] (MainComp& content)
        {
            openProgramInfo (content);

            // With no information page, the view is captured as the program page left it.
            if (content.infoPage == nullptr)
                return;

            auto& page = *content.infoPage;
            // The grid's messages are dispatched after the pick, so the pick is handled before
            // buttons[0] is pressed.
            MouseDriver (*page.grid).click (730, 36 * 3 + 10);
            page.grid->dispatchPendingMessages();
            MouseDriver (*page.buttons[0]).click (10, 18);
        });

        addEditorView (sheet, "WRITE pressed: the write dialog for the channel's program in the table's place",
                       1028, 730, [] (MainComp& content)
        {
            openProgramInfo (content);

            if (content.infoPage == nullptr)
                return;

            // Only buttons[1] is pressed, with no row picked first.
            MouseDriver (*content.infoPage->buttons[1]).click (10, 18);
            content.infoPage->dispatchPendingMessages();
        });

        addEditorView (sheet, "The same table scrolled to the end: the rows past the entries stay empty",
                       1028, 730, [] (MainComp& content)
        {
            openProgramInfo (content);

            if (content.infoPage == nullptr)
                return;

            auto& grid = *content.infoPage->grid;

            // One -1 wheel notch for each row in the grid, so the grid scrolls as far down as
            // rowCount notches take it.
            for (int step = 0; step < grid.rowCount; ++step)
                MouseDriver (grid).wheel (-1.0f);
        });
    }
}

static const SheetRegistration programInfo ("program-info", drawProgramInfo);
