#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "core/StateInterfaces.h"

class VelmarAudioProcessor;
class RecTrn;

// The editor's content. The controller wakes it from any thread; it takes the
// queued words on the message thread.
class MainComp : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::ChangeListener,
                 public stateListener,
                 private juce::AsyncUpdater
{
public:
    explicit MainComp (VelmarAudioProcessor&);
    ~MainComp() override;

    void stateChanged() override;

    // Opens the receive/transmit dialog (direction 2012 or 2013) over the
    // content, or removes it. A second opening while it is open changes nothing.
    void showTransferDialog (bool show, int direction);

    // The receive/transmit dialog's CLOSE removes it.
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    RecTrn* transferDialog = nullptr;
    bool transferDialogOpen = false;

private:
    void handleAsyncUpdate() override;
    void removeTransferDialog();

    VelmarAudioProcessor& processor;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MainComp)
};
