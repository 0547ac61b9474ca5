#include "kit/KeyboardAsShown.h"

void KeyboardAsShown::take (juce::Component& inside)
{
    target = &inside;

    if (inside.isShowing())
        inside.grabKeyboardFocus();

    givenUpAt = juce::Time::getMillisecondCounter() + (juce::uint32) longestWaitMs;

    if (! windowHoldsTheKeyboard())
        startTimer (tickMs);
}

bool KeyboardAsShown::windowHoldsTheKeyboard()
{
    auto* peer = window.getPeer();

    if (peer == nullptr || ! window.isShowing())
        return false;

    if (! peer->isFocused())
    {
        peer->grabFocus();
        return false;
    }

    // The window system's news that the window has the keyboard hands it to
    // the window itself where nothing inside held it yet: what should have
    // the keys takes them back.
    auto* focused = juce::Component::getCurrentlyFocusedComponent();
    const bool keysInside = focused != nullptr && (focused == &window || window.isParentOf (focused));

    if (target != nullptr && target->isShowing() && (! keysInside || focused == &window) && focused != target)
        target->grabKeyboardFocus();

    return true;
}

void KeyboardAsShown::timerCallback()
{
    if (windowHoldsTheKeyboard() || target == nullptr || ! window.isShowing()
        || juce::Time::getMillisecondCounter() >= givenUpAt)
        stopTimer();
}
