#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/StsBut.h"

class MidiCntrState;
class ProgBar;

// The receive/transmit dialog: the user picks programs, setups ("Multi") or FX
// chains, and the dialog opens the progress panel over itself, modal, with the
// controller in transfer mode for as long as that panel transfers. The panel
// goes 200 ms after its CANCEL (which the transfer loop presses itself at the
// end of a range); a range the instrument left unanswered leaves its message up,
// out of transfer mode, until the user presses OK. Message thread only.
class RecTrn : public juce::Component,
               public stsbutListener,
               public juce::ChangeBroadcaster,
               public juce::Timer
{
public:
    explicit RecTrn (MidiCntrState* controller);
    ~RecTrn() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void stsbutClicked (StsBut* button, int id) override;
    void timerCallback() override;

    // Escape answers as CLOSE does while it shows; Tab goes round its own buttons.
    bool keyPressed (const juce::KeyPress&) override;

    void openTransferWindow (int type, int mode);

    static constexpr int closeId = 1111;
    static constexpr int closeDelayMs = 200;

    MidiCntrState* const controller;
    int mode = 0;
    ProgBar* transferPanel = nullptr;
    juce::Array<StsBut*> buttons;
    int resultCode = 0;

private:
    // Removes the progress panel and leaves transfer mode; a transfer still
    // running ends with it, so later edit dumps are stored again.
    void closeTransferPanel();

    // The end of a transfer, reported through CANCEL's listeners.
    void transferPanelDone();

    bool showingNoAnswer = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (RecTrn)
};
