// The receive dialog over the editor, as RECEIVE DATA on the MIDI page opens
// it: choosing what to receive, and Programs started with no instrument
// answering, once the loop has given up, at the default and the smallest
// window. The run's machine has no MIDI devices, so nothing ever answers.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgBar.h"
#include "objects/RecTrn.h"
#include "objects/TransferMessages.h"

namespace
{
    RecTrn& openReceiveDialog (MainComp& content)
    {
        content.showTransferDialog (true, TransferDirection::receive);
        return *content.transferDialog;
    }

    // Programs, START, and the reply time-out. The progress panel is modal and
    // takes the keyboard focus: the window is on the screen, as a host shows it
    // (it leaves the screen with the editor).
    void leaveAReceiveUnanswered (MainComp& content)
    {
        auto& window = *content.getParentComponent();
        window.setVisible (true);
        window.addToDesktop (0);

        auto& dialog = openReceiveDialog (content);

        for (auto* button : dialog.buttons)
            if (button->id == ObjectTypeCode::program)
                button->notifyListeners();

        auto& panel = *dialog.transferPanel;
        panel.startButton->notifyListeners();
        panel.timerCallback();
    }

    void drawReceivePanel (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;

        addEditorView (sheet, "RECEIVE DATA: what to receive", 1028, 730,
                       [] (MainComp& content) { openReceiveDialog (content); });

        addEditorView (sheet, "Programs started, no instrument answering: the message and OK wait for the user",
                       1028, 730, leaveAReceiveUnanswered);

        addEditorView (sheet, "The same in the smallest window", VelmarAudioProcessorEditor::minWidth,
                       VelmarAudioProcessorEditor::minHeight, leaveAReceiveUnanswered);
    }
}

static const SheetRegistration receivePanel ("editor-receive", drawReceivePanel);
