#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The octave chooser: a miniature of the instrument's whole keyboard on which a
// click or drag picks the octave of the on-screen keyboard's first key. The 61
// keys from that octave's C stay bright, the rest is shaded. Reports each
// choice by a change message; the owner reads `octave`.
class OctaveKeyClass : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    static constexpr int highestOctave = 6;
    static constexpr int pictureWidth = 269, pictureHeight = 18;

    // Starts at the octave the keys play (0..6), which outlives the editor.
    explicit OctaveKeyClass (int initialOctave);

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    void resized() override {}

    // The base note (0, 12 .. 72) a pointer at x picks at the given scale.
    static int baseNoteAt (int x, float scale) noexcept;

    float scale = 1.0f;
    int octave = 0;
    int baseNote = 0;
    juce::Image picture;

private:
    void choose (const juce::MouseEvent&);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OctaveKeyClass)
};
