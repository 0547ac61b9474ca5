#include "editor/MainComp.h"
#include "core/VelmarAudioProcessor.h"
#include "objects/RecTrn.h"

MainComp::MainComp (VelmarAudioProcessor& p) : processor (p)
{
    // A window closed in mid-transfer may have left it set.
    processor.controller.transferMode = false;

    // Every opening shows the instrument off-line until it answers again.
    processor.controller.sendIdentityRequest();
}

MainComp::~MainComp()
{
    removeTransferDialog();

    auto& controller = processor.controller;
    const juce::ScopedLock lock (controller.midiLock);
    controller.listeners.removeAllInstancesOf (this);
}

void MainComp::stateChanged()
{
    triggerAsyncUpdate();
}

void MainComp::handleAsyncUpdate()
{
    auto& controller = processor.controller;
    juce::Array<int> guiWords;
    juce::Array<juce::int64> paramWords;

    {
        const juce::ScopedLock lock (controller.editorQueueLock);
        guiWords = controller.guiEvents.takeAll();
        paramWords = controller.paramEvents.takeAll();
    }

    // The pages that act on these words join the editor later; until then they are dropped.
}

void MainComp::showTransferDialog (bool show, int direction)
{
    if (show && ! transferDialogOpen)
    {
        transferDialog = new RecTrn (&processor.controller);
        addChildComponent (transferDialog);
        transferDialog->addChangeListener (this);
        transferDialog->setAlwaysOnTop (false);
        transferDialog->setAlwaysOnTop (true);
        transferDialog->mode = direction;
        transferDialog->setBounds (0, 64, getWidth(), getHeight());
        transferDialog->setVisible (true);
    }
    else if (! show && transferDialogOpen)
    {
        removeTransferDialog();
    }

    transferDialogOpen = show;
}

void MainComp::changeListenerCallback (juce::ChangeBroadcaster* source)
{
    if (transferDialog != nullptr && source == transferDialog && transferDialog->resultCode == RecTrn::closeId)
    {
        removeTransferDialog();
        transferDialogOpen = false;
    }
}

void MainComp::removeTransferDialog()
{
    if (transferDialog == nullptr)
        return;

    transferDialog->setVisible (false);
    delete transferDialog;
    transferDialog = nullptr;
}
