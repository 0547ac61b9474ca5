#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mouse over a window on the screen, driven through the window's peer as
// the window system's events drive it: the framework then counts the button
// as held, tells the component under the pointer, and keeps telling that
// component until the release, as with a real mouse. Positions are in the
// window's own pixels. Needs a display: run under xvfb-run. Once the window
// has gone every call does nothing.
class PeerMouse
{
public:
    explicit PeerMouse (juce::Component& window) : window (&window) {}

    void press (juce::Point<int> at)   { send (at, true); }
    void drag (juce::Point<int> at)    { send (at, true); }
    void release (juce::Point<int> at) { send (at, false); }

private:
    void send (juce::Point<int> at, bool buttonHeld)
    {
        auto* peer = window != nullptr ? window->getPeer() : nullptr;

        if (peer == nullptr)
            return;

        // The window system's handler keeps the framework's record of the buttons first.
        auto& held = juce::ModifierKeys::currentModifiers;
        held = buttonHeld ? held.withFlags (juce::ModifierKeys::leftButtonModifier) : held.withoutMouseButtons();

        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at.toFloat(), held,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                ++time);
    }

    juce::Component::SafePointer<juce::Component> window;
    juce::int64 time = juce::Time::currentTimeMillis();
};
