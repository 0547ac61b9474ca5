#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A window of the plug-in's own takes the display's keyboard as it shows, and
// what inside it should have the keys takes them. The window system gives a
// window the keyboard only once it has put it on the screen, a moment after
// the plug-in showed it (longer where a window manager stands between): until
// the window holds the keyboard it asks for it again at every tick, for as
// long as a user waits for a window to come up. Message thread only.
class KeyboardAsShown : private juce::Timer
{
public:
    explicit KeyboardAsShown (juce::Component& shownWindow) : window (shownWindow) {}
    ~KeyboardAsShown() override { stopTimer(); }

    // The window is on the desktop and visible: it and `inside` take the keyboard.
    void take (juce::Component& inside);

    static constexpr int tickMs = 10, longestWaitMs = 3000;

private:
    void timerCallback() override;

    // Asks the window system for the keyboard; true once the window holds it.
    bool windowHoldsTheKeyboard();

    juce::Component& window;
    juce::Component::SafePointer<juce::Component> target;
    juce::uint32 givenUpAt = 0;

    JUCE_DECLARE_NON_COPYABLE (KeyboardAsShown)
};
