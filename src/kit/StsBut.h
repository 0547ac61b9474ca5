#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "kit/KitEvents.h"

// The kit's push button: a dark rounded face with its caption, outlined blue
// while it is on. A press reports the button's id at once to its listeners;
// the owner decides what the id means and which buttons are on. In a dialog
// that Tab goes round, it shows when it has the keyboard, and Space or Return
// presses it.
class StsBut : public juce::Component,
               public juce::Button::Listener
{
public:
    StsBut (const juce::String& caption, int id, bool noPressedLook, int faceHeight, float fontHeight);

    void addListener (stsbutListener* listener) { listeners.add (listener); }

    // Calls every listener with this button's id, last registered first, as a press does.
    void notifyListeners();

    void setOn (bool shouldBeOn);
    bool isOn() const noexcept { return on; }
    bool isPressed() const noexcept { return pressed; }

    // The owner places the button: layoutBounds first, then the same bounds.
    void place (juce::Rectangle<int> bounds);

    void mouseEnter (const juce::MouseEvent&) override {}
    void mouseExit (const juce::MouseEvent&) override {}
    void mouseDown (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void paint (juce::Graphics&) override;
    void paintOverChildren (juce::Graphics&) override {}
    void resized() override {}
    bool keyPressed (const juce::KeyPress&) override;
    void focusGained (FocusChangeType) override { repaint(); }
    void focusLost (FocusChangeType) override   { repaint(); }
    void buttonClicked (juce::Button*) override {}

    const int id;
    juce::String caption;
    int faceHeight;
    float fontHeight;
    bool noPressedLook;
    juce::Rectangle<int> layoutBounds;
    juce::Point<int> homePosition;

private:
    KitListenerArray<stsbutListener> listeners;
    bool on = false;
    bool pressed = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (StsBut)
};

// In a group of which one button is lit at a time: the button at lit goes off
// (when there is one), the button at index comes on. Returns index, the group's
// lit button from now on.
int lightOneOf (juce::OwnedArray<StsBut>& group, int lit, int index);
