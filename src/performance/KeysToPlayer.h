#pragma once

#include <functional>

#include <juce_gui_basics/juce_gui_basics.h>

class KeyPlayClass;

// Keeps the computer keyboard playing in a window of the editor, whatever was
// clicked last: keys that nothing in the window used (a list that took the
// focus on a click, a page, the window's frame, or nothing at all when no
// component holds the focus) go on to the area's player, and when the
// keyboard focus rests on no component or on the frame outside the area, the
// player takes it; a key that comes before it has taken it goes to the player
// and then to the area, as from the player. A text box keeps the keys it is
// typed with.
//
// While a dialog is open in the area the keys are the dialog's: none plays,
// and wherever the focus comes to rest in the window (the player clicked, the
// window taking the keyboard back) it goes back into the dialog, to what had
// it there last.
class KeysToPlayer : private juce::KeyListener,
                     private juce::FocusChangeListener,
                     private juce::ComponentMovementWatcher
{
public:
    // openDialog names the dialog open in the area, or none.
    KeysToPlayer (juce::Component& area, KeyPlayClass& player, std::function<juce::Component*()> openDialog);
    ~KeysToPlayer() override;

private:
    bool keyPressed (const juce::KeyPress& key, juce::Component* origin) override;
    bool keyStateChanged (bool isKeyDown, juce::Component* origin) override;
    void globalFocusChanged (juce::Component* focused) override;

    // No component of the area has the keyboard, nor a text box elsewhere in its window.
    bool restsOutsideTheArea (juce::Component* focused) const;

    // The focus, resting outside the open dialog, goes back in.
    void keepInDialog (juce::Component& dialog, juce::Component* focused);

    // The window's frame is what the window system hands the keys to while no
    // component has the focus: it is listened to from wherever the area is put.
    void componentPeerChanged() override;
    void componentMovedOrResized (bool, bool) override {}
    void componentVisibilityChanged() override {}

    juce::Component& area;
    KeyPlayClass& player;
    const std::function<juce::Component*()> openDialog;
    juce::Component::SafePointer<juce::Component> frame;
    juce::Component::SafePointer<juce::Component> lastInDialog;

    JUCE_DECLARE_NON_COPYABLE (KeysToPlayer)
};
