#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A child's queued words, taken whole and its queue emptied before any of them
// is acted on. Acting may delete the child (a page that closes); its remaining
// words are then dropped.
template <typename Child, typename Act>
void actOnTakenWords (Child& child, Act&& act)
{
    const auto words = std::exchange (child.eventQueue, {});
    const juce::Component::SafePointer<juce::Component> childAlive (&child);

    for (const auto word : words)
    {
        if (childAlive == nullptr)
            return;

        act (word);
    }
}
