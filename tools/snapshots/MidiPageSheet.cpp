// The MIDI page over the editor window of 1028 x 730, for an ordinary host and
// for the recognised host with its buffer-range modes. The run's machine has
// no MIDI devices: the page is shown as if the instrument's ports were open.

#include "EditorView.h"
#include "SheetRegistry.h"
#include "SnapshotSheet.h"
#include "core/VelmarAudioProcessor.h"
#include "editor/MIDI_Setup.h"
#include "editor/MainComp.h"

namespace
{
    void openWithTheInstrumentsPorts (MainComp& content)
    {
        content.showMidiSetup (true);
        // The pending update is handled after showMidiSetup so the page is current before its
        // fields are overwritten below.
        content.handleUpdateNowIfNeeded();

        auto& page = *content.midiPage;
        // Lists two input names and one output name.
        page.setDeviceNames ({ "ZT6 MIDI", "USB MIDI Interface" }, { "ZT6 MIDI" });
        page.inputIndex = page.outputIndex = 1;
        page.inputOpenShown = page.outputOpenShown = true;
    }

    // Sets the controller's host, latency mode, sample rate code and one user latency figure, then
    // captures the editor with the MIDI page open. A close-up at scale 2 of the panel's left half
    // follows.
    void addLatencyView (SnapshotSheet& sheet, const juce::String& label, bool recognisedHost, int mode, int figure)
    {
        auto& controller = sheet.processor.controller;
        controller.splashShown = true;
        controller.hostIsLogic = recognisedHost;
        controller.latencyMode = mode;
        controller.sampleRateCode = 1;
        controller.userLatencies.set (recognisedHost ? 6 : 1, figure);

        // panel is filled inside arrange, while the editor still exists. Because addEditorView
        // destroys the editor, the close-up has to use this copy.
        juce::Image panel;
        addEditorView (sheet, label, 1028, 730, [&panel] (MainComp& content)
        {
            openWithTheInstrumentsPorts (content);
            const auto area = content.midiPage->panelRect;
            // Takes the left half of panelRect grown by 4 on each side. For example, a 600-wide
            // rect gives 300 + 8 = 308 pixels.
            panel = content.createComponentSnapshot (area.withWidth (area.getWidth() / 2).expanded (4));
        });

        sheet.add ("the left half of the panel, close up", panel.getWidth(), panel.getHeight(),
                   [panel] (juce::Graphics& g) { g.drawImageAt (panel, 0, 0); }, 2);

        // Only hostIsLogic and latencyMode are reset after each view. The sample rate code and the
        // user latencies stay as set.
        controller.hostIsLogic = false;
        controller.latencyMode = 0;
    }

    void drawMidiPage (SnapshotSheet& sheet)
    {
        auto& controller = sheet.processor.controller;
        // These flags are set once and hold for all three views.
        controller.sendClock = true;
        controller.hostToMidiOut = true;
        controller.midiInToHost = false;
        controller.programChangeAutomation = true;

        addLatencyView (sheet, "MIDI: an ordinary host at 48000 Hz, 250 ms delay; clock, host thru and automation on", false, 0, 250);
        // The recognised host is given modes 400 and 402, which the labels call USER and MEDIUM.
        addLatencyView (sheet, "MIDI: the recognised host in USER with 120 ms", true, 400, 120);
        addLatencyView (sheet, "MIDI: the recognised host in MEDIUM: no slider", true, 402, 0);
    }
}

static const SheetRegistration midiPage ("editor-midi-page", drawMidiPage);
