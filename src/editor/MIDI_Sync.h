#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/RateSlider.h"
#include "kit/StsLabel.h"

class MidiCntrState;

// The latency settings panel of the MIDI page: the host's sample rate and the
// delay of the MIDI passed from the host to the instrument. It edits its own
// copy of the controller's latency settings, taken by fillFrom when the page
// opens, and sends a change message after every change; its listener reads
// latencyMode and userLatencies. For the one recognised host it also offers
// the buffer-range modes, the slider then editing the buffer-range figure in
// USER mode only. Message thread only.
class MIDI_Sync : public juce::Component,
                  public juce::ChangeListener,
                  public juce::ChangeBroadcaster
{
public:
    MIDI_Sync();
    ~MIDI_Sync() override;

    // Takes the controller's latency settings and shows them.
    void fillFrom (const MidiCntrState& controller);

    void paint (juce::Graphics&) override;
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;

    // The mode menu's item chosen: shows it and takes it as the mode.
    void chooseMode (int mode);

    static juce::String sampleRateText (int sampleRateCode);
    static juce::String modeText (int mode);

    static constexpr int latencySlotOfBufferRange = 6;

    StsLabel modeLabel, rateLabel;
    RateSlider delaySlider;
    juce::Label delayCaption;
    bool hostIsLogic = false;
    int latencyMode = 0;
    int latencySlot = 0;
    juce::Array<int> userLatencies;

private:
    void showModeMenu();
    void setLatency (int value);
    void showDelayControls (bool show);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (MIDI_Sync)
};
