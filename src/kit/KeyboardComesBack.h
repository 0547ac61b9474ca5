#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// While it lives a box or dialog of its own window holds the keyboard; as it
// goes, what had the keyboard before (or the window that had it) takes it
// back. On a display without a window manager nothing else gives it back:
// the window the user was in would take no key, not even Escape, until a
// click in it.
class KeyboardComesBack
{
public:
    KeyboardComesBack() : hadIt (juce::Component::getCurrentlyFocusedComponent())
    {
        for (int i = 0; hadIt == nullptr && i < juce::ComponentPeer::getNumPeers(); ++i)
            if (auto* window = juce::ComponentPeer::getPeer (i); window->isFocused())
                hadIt = &window->getComponent();
    }

    ~KeyboardComesBack()
    {
        if (hadIt != nullptr && hadIt->isShowing() && ! hadIt->isCurrentlyBlockedByAnotherModalComponent())
            hadIt->grabKeyboardFocus();
    }

private:
    juce::Component::SafePointer<juce::Component> hadIt;

    JUCE_DECLARE_NON_COPYABLE (KeyboardComesBack)
};
