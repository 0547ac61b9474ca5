/*
 * Dispatches change broadcasts from the editor's child components to the code that handles them.
 * Four taker helpers look first and return true when the source was theirs. After them come the
 * keyboard's wheels and octave chooser, the bar, the mixer, the About box, the selector pages, the
 * FX chain page and the transfer dialog. Bar commands go through handleBarCommand, which closes
 * the MIDI page where needed and maps each tab to showPanel, setMode, the MIDI setup or the
 * library manager. pressTabUnder passes a click made on the About box to the bar tab beneath it.
 */
#include "editor/MainComp.h"

#include "core/VelmarAudioProcessor.h"
#include "editor/EditorCode.h"
#include "objects/RecTrn.h"
#include "pages/FxcSelClass.h"

void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    // The first taker that recognises the source ends the dispatch, so their order decides which
    // owner handles a broadcast.
    if (takeLibraryManagerReport (source) || takeLatencyPanelReport (source) || takeProgramInfoWords (source)
         || takeWriteDialogReport (source))
        return;

    // currentChannel counts from 1. The controller gets it as is, and the controls page's
    // miniatures get it minus 1.
    const int channel = controller.currentChannel;

    if (source == keyboard->modWheel.get())
    {
        controller.sendModWheel (channel, (int) keyboard->modWheel->value, true);
        showWheelOnMiniature (channel - 1, ChannelCntrClass::modWheelIndex, (int) keyboard->modWheel->value);
        return;
    }

    if (source == keyboard->pitchWheel.get())
    {
        // The wheel's value is scaled by 128 into the pitch-bend range: 64 becomes 8192.
        controller.sendPitchBend (channel, (int) keyboard->pitchWheel->value * 128, true);
        showWheelOnMiniature (channel - 1, ChannelCntrClass::pitchWheelIndex, (int) keyboard->pitchWheel->value);
        return;
    }

    if (source == keyboard->octaveChooser.get())
    {
        controller.keyboardOctave = keyboard->octaveChooser->octave;
        return;
    }

    if (source == appBar.get())
    {
        handleBarCommand (appBar->reportedId);
        return;
    }

    // Mixer words are read only while the mixer is open. A broadcast from a closed mixer falls
    // through to the later checks.
    if (mixerOpen && source == mixerPage.get())
    {
        handleMixerWords();
        return;
    }

    if (aboutOpen && source == aboutBox.get())
    {
        // The box is the one reporting: it goes once its report is over.
        const auto pressedAt = aboutBox->pressedAt.has_value() ? std::optional (getLocalPoint (aboutBox.get(), *aboutBox->pressedAt))
                                                               : std::nullopt;
        // The closing is deferred out of the box's own broadcast. SafePointer drops the call if
        // the editor is deleted first.
        juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<MainComp> (this), pressedAt]
        {
            if (safeThis == nullptr)
                return;

            safeThis->showPanel (EditorCode::aboutPage, false, 0, 0, 0);

            if (pressedAt.has_value())
                safeThis->pressTabUnder (*pressedAt);
        });
        return;
    }

    if (takeSelectorPageReport (source))
        return;

    if (fxChainOpen && fxChainPage != nullptr && source == fxChainPage.get())
    {
        handleFxChainWords();
        return;
    }

    // Only the close result removes the dialog; any other report from it is ignored.
    if (transferDialog != nullptr && source == transferDialog.get() && transferDialog->resultCode == RecTrn::closeId)
    {
        removeTransferDialog();
        transferDialogOpen = false;
    }
}

// The About box lies over the bar, whose tabs show through it: a click on a
// tab there is that tab's press too, once the box is gone. ABOUT's own press
// is the box's closing, which has been done.
void MainComp::pressTabUnder (juce::Point<int> position)
{
    // The point is converted into the bar's coordinates. The first visible tab other than ABOUT
    // that contains it is pressed; if none does, nothing happens.
    const auto inBar = appBar->getLocalPoint (this, position);

    for (auto* tab : appBar->tabs)
        if (tab->id != EditorCode::aboutTab && tab->isVisible() && tab->getBounds().contains (inBar))
            return tab->notifyListeners();
}

void MainComp::handleBarCommand (int code)
{
    // Every bar command is ignored while a transfer dialog exists.
    if (transferDialog != nullptr)
        return;

    // The MIDI page goes at any bar report; MIDI only closes it, any other
    // tab opens its own.
    if (midiPageOpen)
    {
        showMidiSetup (false);

        if (code == EditorCode::midiTab)
            return;
    }

    switch (code)
    {
        case EditorCode::midiTab:     showMidiSetup (true); break;
        case EditorCode::barDragged:  winToolClicked (code); break;
        // 1 and 2 are the PROGRAM and MULTI values that setMode compares against.
        case EditorCode::programTab:  setMode (1); break;
        case EditorCode::multiTab:    setMode (2); break;
        case EditorCode::mixerTab:    showPanel (EditorCode::mixerPage, true, 0, 0, 0); break;
        case EditorCode::controlsTab: showPanel (EditorCode::controlsPage, true, 0, 0, 0); break;
        // ABOUT and KEYS toggle: each passes the opposite of its current state as show.
        case EditorCode::aboutTab:    showPanel (EditorCode::aboutPage, ! aboutOpen, 0, 0, 0); break;
        case EditorCode::libraryManager: openLibraryManager(); break;
        case EditorCode::keysTab:     showPanel (EditorCode::keyboardPanel, ! controller.keyboardShown, 0, 0, 0); break;
        default: break;
    }
}
