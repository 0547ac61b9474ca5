#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/WheelCnt.h"
#include "performance/OctaveKeyClass.h"
#include "performance/PianoPad.h"
#include "performance/VelIndClass.h"

class MidiCntrState;

// The on-screen keyboard panel along the bottom of the editor: the velocity
// indicator, the keys, the octave chooser and the pitch and modulation wheels
// under a top strip by which the user slides the panel up and down. The
// editor adds it, listens to the chooser and the wheels, shows or hides it
// and places it with setPanelBounds.
class KeyBrd : public juce::Component,
               public juce::ChangeBroadcaster
{
public:
    // Builds the whole panel at scale 1, not yet visible or placed.
    explicit KeyBrd (MidiCntrState& controller);
    ~KeyBrd() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override;
    bool hitTest (int x, int y) override;
    void resized() override {}

    // Places the panel at (16, top) and shows as many keys as fit the width,
    // with the octave chooser centred over them. Its bottom there is the
    // lowest the handle lets it reach afterwards.
    void setPanelBounds (int top, int width, int height);

    // What every relayout of the editor does first: scale 1, the panel back at
    // its stored rectangle and each child at its home rectangle.
    void restoreHomeLayout();

    static constexpr int defaultTop = 534, defaultWidth = 996, defaultHeight = 172;   // on the footer of a 1028 x 730 editor
    static constexpr int topStripHeight = 20;
    static constexpr int highestHandleTop = 64;

    MidiCntrState& controller;
    float scale = 1.0f;
    std::unique_ptr<OctaveKeyClass> octaveChooser;
    std::unique_ptr<WheelCnt> modWheel, pitchWheel;
    std::unique_ptr<VelIndClass> velocityIndicator;
    std::unique_ptr<PianoPad> pad;
    float panelX = 16.0f, panelY = 0.0f, panelWidth = 0.0f, panelHeight = 0.0f;
    int dockBottom = defaultTop + defaultHeight;
    juce::Image topStripPicture, wheelWellPicture;
    bool dragging = false;
    int pressX = 0, pressY = 0;

private:
    void placeOctaveChooser();
    void addWheel (WheelCnt& wheel, juce::Rectangle<int> home);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyBrd)
};
