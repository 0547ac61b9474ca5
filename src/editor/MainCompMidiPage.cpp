// The MIDI page over the editor: built by the bar's MIDI tab, gone with OK
// (or Escape or Return), RECEIVE DATA or any other bar report; its options,
// port choices and latency settings applied to the controller.
#include "editor/MainComp.h"

#include "core/VelmarAudioProcessor.h"
#include "editor/EditorLayout.h"
#include "editor/MIDI_Setup.h"
#include "objects/TransferMessages.h"

void MainComp::showMidiSetup (bool show)
{
    // With show false the page closes; a second opening while it is built changes nothing.
    if (! show)
    {
        closeMidiPage();
        return;
    }

    if (midiPage != nullptr)
        return;

    midiPageOpen = true;
    midiPage = std::make_unique<MIDI_Setup>();
    addChildComponent (*midiPage);
    midiPage->addListener (this);

    // The port lists are read again from the system on each opening, so the page lists the devices
    // present now.
    auto& ports = *controller.ports;
    ports.inputNames = ports.availableDeviceNames (true);
    ports.outputNames = ports.availableDeviceNames (false);
    midiPage->setDeviceNames (ports.inputNames, ports.outputNames);
    midiPage->inputIndex = shownPortChoice (controller, true);
    midiPage->outputIndex = shownPortChoice (controller, false);
    midiPage->inputOpenShown = ports.inputOpen;
    midiPage->outputOpenShown = ports.outputOpen;

    midiPage->clockBox.on = controller.sendClock;
    midiPage->hostThruBox.on = controller.hostToMidiOut;
    midiPage->inputThruBox.on = controller.midiInToHost;
    midiPage->programChangeBox.on = controller.programChangeAutomation;

    // The page covers the whole editor, and keepLayersOnTop runs once it is visible.
    midiPage->setBounds (0, 0, getWidth(), getHeight());
    midiPage->setVisible (true);
    keepLayersOnTop();

    // The latency panel is filled before this starts listening, and its reports go through
    // takeLatencyPanelReport.
    midiPage->latencyPanel.fillFrom (controller);
    midiPage->latencyPanel.addChangeListener (this);

    controller.sendIdentityRequest();
}

void MainComp::closeMidiPage()
{
    // The null check makes a repeated close do nothing, so the ports file is synced once for each
    // opening.
    if (midiPage == nullptr)
        return;

    midiPageOpen = false;
    controller.syncPortsFile (1);
    midiPage->setVisible (false);
    midiPage.reset();
}

void MainComp::midiSetupChanged (int code, int value)
{
    // Once the page is closed, midiPageOpen is false and any late report from it is ignored.
    if (midiPageOpen)
        handleMidiSetup (code, value);
}

void MainComp::handleMidiSetup (int code, int value)
{
    switch (code)
    {
        // OK returns here, skipping the settings save at the end.
        case MidiSetupCommand::ok:
            showMidiSetup (false);
            controller.sendIdentityRequest();
            return;

        // The page is gone and the settings are saved before the receive dialog opens over the
        // content.
        case MidiSetupCommand::receiveData:
            showMidiSetup (false);
            controller.loadSaveSettings (1);
            showTransferDialog (true, TransferDirection::receive);
            return;

        case MidiSetupCommand::inputPort:
        case MidiSetupCommand::outputPort:
        {
            const bool isInput = code == MidiSetupCommand::inputPort;
            // The page shows the chosen index and whether that port opened; only its panel area is
            // repainted.
            const bool open = choosePort (controller, isInput, value);
            (isInput ? midiPage->inputIndex : midiPage->outputIndex) = value;
            (isInput ? midiPage->inputOpenShown : midiPage->outputOpenShown) = open;
            midiPage->repaint (midiPage->panelRect);
            break;
        }

        default:
            // When applyMidiOption returns false, nothing is sent and nothing is saved.
            if (! applyMidiOption (controller, code, value))
                return;
            break;
    }

    // Each port or option change that reaches here sends an identity request and saves the
    // settings.
    controller.sendIdentityRequest();
    controller.loadSaveSettings (1);
}

bool MainComp::takeLatencyPanelReport (juce::ChangeBroadcaster* source)
{
    if (midiPage == nullptr || source != &midiPage->latencyPanel)
        return false;

    const auto& panel = midiPage->latencyPanel;
    applyLatencySettings (controller, panel.latencyMode, panel.userLatencies);
    controller.loadSaveSettings (1);
    return true;
}

void MainComp::showDeviceState (const juce::String& text)
{
    // The footer always shows the state; the MIDI page's status label shows it only while the page
    // is open.
    footer->showStatus (text);

    if (midiPageOpen)
    {
        midiPage->statusLabel.text = text;
        midiPage->statusLabel.repaint();
    }
}

void MainComp::layoutMidiPage()
{
    if (midiPageOpen)
        midiPage->setSize (getWidth(), getHeight() - EditorLayout::barHeight - EditorLayout::footerHeight);
}
