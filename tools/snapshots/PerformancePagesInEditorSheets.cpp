// The setup page and the controllers page in the editor window of 1028 x 730,
// as MULTI and CONTROLS open them on the run's instance.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "editor/MainComp.h"

namespace
{
    void drawMultiView (SnapshotSheet& sheet)
    {
        // Set before addEditorView builds the editor for the view.
        sheet.processor.controller.splashShown = true;
        addEditorView (sheet, "MULTI: the setup page on factory setup 1, as the factory bank holds it", 1028, 730,
                       [] (MainComp& content)
        {
            // Mode 2 is the one the MULTI button selects; the setup list's pending messages are
            // handled here at once rather than on the message loop.
            content.setMode (2);
            content.setupPage->setupList->dispatchPendingMessages();
        });
    }

    void drawControlsView (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        addEditorView (sheet, "CONTROLS: channel 1 with the keyboard up", 1028, 730, [] (MainComp& content)
        {
            content.showPanel (EditorCode::controlsPage, true, 0, 0, 0);
            content.showPanel (EditorCode::keyboardPanel, true, 0, 0, 0);
        });

        // The processor is shared by every sheet, so the keyboard flag that the controls view
        // leaves set is cleared for those that follow.
        sheet.processor.controller.keyboardShown = false;
    }
}

static const SheetRegistration multiView ("editor-multi", drawMultiView);
static const SheetRegistration controlsView ("editor-controls", drawControlsView);
