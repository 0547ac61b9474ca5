#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/KitEvents.h"
#include "kit/StsBut.h"
#include "kit/StsCont.h"
#include "kit/StsLabel.h"
#include "performance/ChannelCntrClass.h"

class VelmarAudioProcessor;

// The CONTROLS page: the instrument's 27 front-panel performance controllers
// (nine drawbar sliders, nine knobs, nine switches) of one channel at a time,
// sixteen buttons choosing that channel, and sixteen miniatures showing every
// channel's drawbars and wheels. A control only proposes its value: the page
// shows it and hands it to the processor's editor setter; echoes come back
// through the editor shell as setControllerValue. Message thread only.
class kontrols : public juce::Component,
                 public StsContListener,
                 public stsbutListener,
                 public juce::ChangeListener,
                 public juce::ChangeBroadcaster
{
public:
    static constexpr int controlsPerRow = 9;
    static constexpr int channelCount = 16;
    static constexpr int panelWidth = 950, panelHeight = 420;

    explicit kontrols (VelmarAudioProcessor* processor);
    ~kontrols() override;

    // Centres the panel in a page of w x h at (x, y) and places every child from it.
    void layout (int x, int y, int w, int h);

    // The controls stand for channel 0..15 from now on, with its values.
    void selectChannel (int channel);

    // Shows a controller row's value: on the controls when the row is of the
    // selected channel, on a miniature when it is a drawbar of another.
    void setControllerValue (int row, int value);

    // Every miniature's drawbars and the selected channel's 27 controls from the parameter table.
    void refreshAll();

    // Acts on a word of one of the 27 controls (`source`, when given): codes 1,
    // 6 and 7 show and send, 2 and 3 name the control.
    void handleControlEvent (juce::uint64 word, const juce::Component* source = nullptr);

    // The panel picture: the brushed panel with its captions, title bar and brackets.
    juce::Image renderPanel() const;

    void paint (juce::Graphics&) override;
    void resized() override {}
    void changeListenerCallback (juce::ChangeBroadcaster* source) override;
    void stsContChanged (StsCont* source, juce::uint64 word) override;
    void stsbutClicked (StsBut* source, int id) override;

    // The 27 controls in the order of the controller's panel rows: sliders, knobs, switches.
    StsCont& control (int k) const;

    VelmarAudioProcessor* const processor;
    std::unique_ptr<StsLabel> hoverLabel;
    int selectedChannel = 0;
    float zoom = 1.0f;
    int panelX = 0, panelY = 0;
    juce::OwnedArray<ChannelCntrClass> strips;   // index = channel
    juce::OwnedArray<StsBut> channelButtons;     // index = channel
    juce::OwnedArray<StsCont> sliders, switches, knobs;
    juce::Rectangle<int> savedBounds;   // where the page returns to from its parking place

private:
    void bindControls (int channel, bool loadValues);
    juce::Image panelPicture;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (kontrols)
};
