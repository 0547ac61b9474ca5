#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class PianoKey;

// The transparent layer over the pad's keys that takes the mouse: it finds
// the key under the pointer in two rows (the upper row shares its width out
// between white and black keys, the lower row has only white keys), plays it,
// and glides from key to key while the button is held.
class KeyOverlay : public juce::Component
{
public:
    KeyOverlay();

    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;

    // The index of the key at (x, y) in the overlay; -1 for none. Only shown
    // keys are hit: a click right of the last shown key plays nothing.
    int keyAt (int x, int y) const;

    juce::Array<PianoKey*> keys;   // the pad's keys in order, owned by the pad
    int keyCount = 0;
    int lastKey = -1;

private:
    bool isPlayable (int index) const;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyOverlay)
};
