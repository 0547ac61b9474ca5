#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Puts a component on the screen as a window of its own while the object
// lives, for what needs it showing (a modal state, keyboard focus). Needs a
// display: run under xvfb-run. The component may be deleted first.
class ShownOnScreen
{
public:
    explicit ShownOnScreen (juce::Component& shown) : component (&shown)
    {
        shown.setVisible (true);
        shown.addToDesktop (0);
    }

    ~ShownOnScreen()
    {
        if (component != nullptr)
            component->removeFromDesktop();
    }

    ShownOnScreen (const ShownOnScreen&) = delete;
    ShownOnScreen& operator= (const ShownOnScreen&) = delete;

private:
    juce::Component::SafePointer<juce::Component> component;
};
