#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/StsCont.h"
#include "kit/Vu_Meter.h"
#include "performance/NameSlot.h"

class VelmarAudioProcessor;

// One channel strip of the mixer: its FX chain slots with their outputs, the
// FX allocation lamp, both sends, pan, level fader and note meter over a slot
// with the program's category. The strip only draws itself and holds its
// controls; the mixer page binds them to the channel's rows and listens to them.
class Mixer_Channel : public juce::Component,
                      public StsContListener,
                      public juce::ChangeBroadcaster
{
public:
    static constexpr int controlCount = 15;
    static constexpr int width = 58, height = 582;

    // Takes the strip's background from the page's picture at the strip's place.
    Mixer_Channel (VelmarAudioProcessor& processor, const juce::Image& pagePicture, int stripIndex);
    ~Mixer_Channel() override;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void stsContChanged (StsCont* source, juce::uint64 word) override;

    VelmarAudioProcessor& processor;
    juce::Image picture;
    juce::Array<juce::uint64> eventQueue;
    const int stripIndex;
    juce::OwnedArray<StsCont> controls;   // index = the control of the channel-strip row
    std::unique_ptr<Vu_Meter> meter;
    std::unique_ptr<NameSlot> nameSlot;
    int activeControlCount = 14;

private:
    void setUpControls();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (Mixer_Channel)
};
