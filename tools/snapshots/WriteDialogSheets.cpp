// The write dialog in the editor window of 1028 x 730, as the program
// information page would open it: for factory program 1 on channel 1, with the
// rename box open, after a write the instrument did not answer, and for the
// setup in edit.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/MainComp.h"
#include "objects/FIFO_Class.h"
#include "objects/ProgBar.h"
#include "pages/WriteSnd.h"

namespace
{
    // Passed to showWriteDialog as the program the dialog is opened for.
    constexpr int firstProgram = 1;

    // Each view opens its own dialog by name and handles the grid's pending messages at once, so
    // the grid is filled before any button is pressed.
    WriteSnd& openDialog (MainComp& content, int mode)
    {
        content.showWriteDialog (true, mode, 0, firstProgram, WriteSnd::writeByName);
        auto& dialog = *content.writeDialog;
        dialog.grid->dispatchPendingMessages();
        return dialog;
    }

    void drawProgramDialog (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;

        addEditorView (sheet, "Write dialog for factory program 1, the first free user slot proposed", 1028, 730,
                       [] (MainComp& content) { openDialog (content, WriteSnd::programMode); });

        addEditorView (sheet, "RENAME pressed: the box over the display's name", 1028, 730, [] (MainComp& content)
        {
            auto& dialog = openDialog (content, WriteSnd::programMode);
            // buttons[2] is pressed through stsbutClicked with renameId, just as the dialog's
            // button handler receives the press.
            dialog.stsbutClicked (dialog.buttons[2], WriteSnd::renameId);
        });

        addEditorView (sheet, "WRITE pressed, the instrument silent until the fetch timed out: the message and OK wait for the user", 1028, 730, [] (MainComp& content)
        {
            auto& dialog = openDialog (content, WriteSnd::programMode);
            // The dialog's timer, the progress panel's timer and the FIFO's messages are run in
            // this order at once, so the write reaches its timed-out message within this one view.
            dialog.stsbutClicked (dialog.buttons[0], WriteSnd::writeId);
            dialog.timerCallback();
            dialog.progressPanel->timerCallback();
            content.controller.objects.fifo->dispatchPendingMessages();
        });
    }

    void drawSetupDialog (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        // The same openDialog with setupMode; the program views use programMode.
        addEditorView (sheet, "Write dialog for the setup in edit: no category buttons", 1028, 730,
                       [] (MainComp& content) { openDialog (content, WriteSnd::setupMode); });
    }
}

static const SheetRegistration programDialog ("editor-write-program", drawProgramDialog);
static const SheetRegistration setupDialog ("editor-write-setup", drawSetupDialog);
