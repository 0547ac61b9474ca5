#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "editor/FitOnFirstShow.h"

class VelmarAudioProcessor;
class MainComp;

// The plug-in's window: a resizable frame around MainComp that keeps its size in
// the processor, so a reopened window comes back at the size it had. While it
// is open it wakes MainComp on the message thread for the words the audio and
// MIDI input threads queue, which only mark their wake.
class VelmarAudioProcessorEditor : public juce::AudioProcessorEditor,
                                   public juce::ChangeListener,
                                   private juce::Timer
{
public:
    explicit VelmarAudioProcessorEditor (VelmarAudioProcessor&);
    ~VelmarAudioProcessorEditor() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void changeListenerCallback (juce::ChangeBroadcaster*) override {}

    // Below 1028 x 730 the content is drawn smaller (MainComp::showInWindow):
    // the smallest window still leaves its texts readable.
    static constexpr int minWidth = 760, maxWidth = 1233, minHeight = 464, maxHeight = 1092;
    static constexpr int gripSize = 16;
    static constexpr int wakeCheckMilliseconds = 15;   // about a display frame

    MainComp* mainComp = nullptr;
    juce::ResizableCornerComponent* resizer = nullptr;
    juce::ComponentBoundsConstrainer constrainer;
    juce::TooltipWindow tooltipWindow;

private:
    void timerCallback() override;

    VelmarAudioProcessor& processor;
    std::unique_ptr<FitOnFirstShow> fitsOnScreen;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VelmarAudioProcessorEditor)
};
