#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "support/MessagePump.h"

// The keyboard of a window on the display, as the window system hands its
// keys on: to the component that has the focus, the window itself when none
// has. Needs a display: run under xvfb-run.

// The window has the focus, as it has once the user clicked into it, and
// whatever its taking set going has run.
inline bool windowTakesTheKeyboard (juce::Component& shown, int timeoutMilliseconds = 5000)
{
    const bool focused = pumpMessagesUntil ([&shown]
    {
        auto* window = shown.getPeer();

        if (window == nullptr)
            return false;

        window->grabFocus();
        return window->isFocused();
    }, timeoutMilliseconds);

    return focused && pumpMessagesPostedSoFar (timeoutMilliseconds);
}

inline void typeThrough (juce::Component& shown, const juce::String& text)
{
    for (const auto c : text)
        shown.getPeer()->handleKeyPress (juce::KeyPress ((int) c, {}, c));
}

inline void pressThrough (juce::Component& shown, int keyCode, juce::ModifierKeys modifiers = {})
{
    shown.getPeer()->handleKeyPress (juce::KeyPress (keyCode, modifiers, 0));
}
