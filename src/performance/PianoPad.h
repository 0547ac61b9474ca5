#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "performance/KeyOverlay.h"
#include "performance/PianoKey.h"

class MidiCntrState;

// The keys of the on-screen keyboard: 127 keys from the C of the controller's
// octave, as many shown as fit the area, under the overlay that plays them.
class PianoPad : public juce::Component
{
public:
    static constexpr int keyCount = 127;
    static constexpr int patternOctaves = 12;

    explicit PianoPad (MidiCntrState& controller);
    ~PianoPad() override;

    void paint (juce::Graphics&) override;

    // Places the pad at x 180 and shows the keys that start left of the last
    // whole white key in (width - 30), never ending on a black key.
    void setVisibleArea (int y, int width, int height);

    // Sizes and places the pad and every key at scale s.
    void layoutKeys (float s);

    MidiCntrState& controller;
    float areaX = 0.0f, areaY = 0.0f, areaWidth = 0.0f, areaHeight = 0.0f;
    juce::OwnedArray<PianoKey> keys;
    float scale = 1.0f;
    KeyOverlay overlay;
    juce::Array<int> keyTypes;          // per key of the pattern: 0 white, 1 black
    juce::Array<int> blackKeyOffsets;   // a black key's x in its octave; 25 for a white key

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoPad)
};
