#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/StateInterfaces.h"

class VelmarAudioProcessor;

// The editor's content. The controller wakes it from any thread; it takes the
// queued words on the message thread.
class MainComp : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public stateListener,
                 private juce::AsyncUpdater
{
public:
    explicit MainComp (VelmarAudioProcessor&);
    ~MainComp() override;

    void stateChanged() override;

private:
    void handleAsyncUpdate() override;

    VelmarAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
