#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class KeyPlayClass;

// Keeps the computer keyboard playing in a window of the editor, whatever was
// clicked last: keys that nothing inside the area used (a list that took the
// focus on a click, a page, a dialog) go on to the area's player, and when the
// keyboard focus rests on no component, or on the window's frame outside the
// area, the player takes it. A text box keeps the keys it is typed with.
class KeysToPlayer : private juce::KeyListener,
                     private juce::FocusChangeListener
{
public:
    KeysToPlayer (juce::Component& area, KeyPlayClass& player);
    ~KeysToPlayer() override;

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* origin) override;
    void globalFocusChanged (juce::Component* focused) override;

    juce::Component& area;
    KeyPlayClass& player;

    JUCE_DECLARE_NON_COPYABLE (KeysToPlayer)
};
