#include "editor/MainComp.h"
#include "core/VelmarAudioProcessor.h"

MainComp::MainComp (VelmarAudioProcessor& p) : processor (p)
{
}

MainComp::~MainComp()
{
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
