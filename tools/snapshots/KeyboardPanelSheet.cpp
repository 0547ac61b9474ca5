// The on-screen keyboard panel as the editor shows it along its bottom edge.

#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "performance/KeyBrd.h"

namespace
{
    void drawKeyboardPanel (SnapshotSheet& sheet)
    {
        auto& controller = sheet.processor.controller;

        sheet.section ("On-screen keyboard");
        {
            // The panel is built alone, outside any editor, with its home layout and the default
            // bounds.
            KeyBrd panel (controller);
            panel.restoreHomeLayout();
            panel.setPanelBounds (KeyBrd::defaultTop, KeyBrd::defaultWidth, KeyBrd::defaultHeight);

            auto& keys = panel.pad->keys;
            keys[16]->press (120);   // the E of the second octave
            keys[18]->press (60);    // the F# beside it
            sheet.add ("996 x 172, octave 3, E and F# down", panel);

            // The close-up crops the panel's snapshot to 120 x 152 from x 380, y 20, around the
            // two pressed keys. It is drawn at scale 3.
            const juce::Rectangle<int> closeUp (380, 20, 120, 152);
            sheet.add ("the two keys down, close up", closeUp.getWidth(), closeUp.getHeight(),
                       [&] (juce::Graphics& g) { g.drawImageAt (panel.createComponentSnapshot (closeUp), 0, 0); }, 3);
            keys[16]->release();
            keys[18]->release();
        }

        sheet.section ("Velocity indicator and octave chooser");
        {
            // The fixed velocity is forced to 3 only for this indicator and restored afterwards.
            // This matters because the same controller serves every sheet drawn on this processor.
            const int velocityBefore = controller.fixedVelocity;
            controller.fixedVelocity = 3;
            VelIndClass indicator (controller);
            indicator.setBounds (indicator.homeBounds());
            sheet.add ("velocity 3: KBD", indicator, 2);
            controller.fixedVelocity = velocityBefore;

            // The chooser is built for octave 5 and sized to its picture at scale 1.
            OctaveKeyClass chooser (5);
            chooser.scale = 1.0f;
            chooser.setSize (OctaveKeyClass::pictureWidth, OctaveKeyClass::pictureHeight);
            sheet.add ("octave 5 at scale 1", chooser, 2);
        }
    }
}

static const SheetRegistration registration ("keyboard-panel", drawKeyboardPanel);
