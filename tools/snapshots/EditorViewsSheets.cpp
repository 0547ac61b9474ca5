// The whole editor window as the user sees it, one picture a view: the About
// box of a first opening, the mixer, the mixer with the keyboard up and two
// keys down, and the window at its smallest and largest sizes.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "core/VelmarAudioProcessorEditor.h"
#include "editor/MainComp.h"

namespace
{
    void drawAboutView (SnapshotSheet& sheet)
    {
        // Cleared so this view is taken as a first opening, with the About box its label names.
        // Every other view in this file sets it to true.
        sheet.processor.controller.splashShown = false;
        addEditorView (sheet, "First opening: the About box over the editor", 1028, 730);
    }

    void drawMixerView (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        addEditorView (sheet, "The mixer", 1028, 730);
    }

    void drawKeyboardView (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        // Keys 16 and 19 are the E and G of the second octave named in the label. Both are pressed
        // at velocity 120.
        addEditorView (sheet, "The mixer with the keyboard up, E and G of the second octave down", 1028, 730, [] (MainComp& content)
        {
            content.showPanel (105, true, 0, 0, 0);
            auto& keys = content.keyboard->pad->keys;
            keys[16]->press (120);
            keys[19]->press (120);
            // The overlay is repainted here so that the pressed keys are drawn in the capture,
            // which is taken after arrange returns.
            content.keyboard->pad->overlay.repaint();
        });

        // Cleared after the view so the keyboard state does not carry into later editors built on
        // the same controller.
        sheet.processor.controller.keyboardShown = false;
    }

    void drawSmallestView (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        // The editor's minimum width and height serve all three views below.
        const int w = VelmarAudioProcessorEditor::minWidth, h = VelmarAudioProcessorEditor::minHeight;
        addEditorView (sheet, "The smallest window", w, h);
        addEditorView (sheet, "The smallest window, the keyboard up", w, h, [] (MainComp& content)
        {
            content.showPanel (105, true, 0, 0, 0);
        });
        // Cleared between views so the MIDI page view starts without the keyboard up.
        sheet.processor.controller.keyboardShown = false;
        addEditorView (sheet, "The smallest window, the MIDI page", w, h, [] (MainComp& content)
        {
            content.showMidiSetup (true);
        });
    }

    void drawLargestView (SnapshotSheet& sheet)
    {
        sheet.processor.controller.splashShown = true;
        addEditorView (sheet, "The largest window", 1233, 1092);
    }
}

// Each registration ties a sheet name to its draw function, so these are five separate sheets.
static const SheetRegistration aboutView ("editor-about", drawAboutView);
static const SheetRegistration mixerView ("editor-mixer", drawMixerView);
static const SheetRegistration keyboardView ("editor-mixer-keyboard", drawKeyboardView);
static const SheetRegistration smallestView ("editor-smallest", drawSmallestView);
static const SheetRegistration largestView ("editor-largest", drawLargestView);
