#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The mouse sources whose button was pressed on the window or one of its
// components and is still held.
juce::Array<juce::MouseInputSource> pressesHeldOn (const juce::Component& window);

// The mouse presses held on a window's components when the window closes. The
// framework would wait for their release, which reaches no window once this
// one is gone, and would take the next press (in a reopened window, say) for
// that release: the user's first click would be lost. Made before the window's
// components go and ended after they have gone, so that no component hears a
// release it never got; the presses end through the window's peer, as a
// release from the window system would end them, with the window no longer
// taking the mouse: the framework would otherwise send the closing window,
// then half destroyed, the pointer's entry and keep it as the component under
// the mouse.
class PressesHeldAtClose
{
public:
    explicit PressesHeldAtClose (juce::Component& window);
    ~PressesHeldAtClose();

    PressesHeldAtClose (const PressesHeldAtClose&) = delete;
    PressesHeldAtClose& operator= (const PressesHeldAtClose&) = delete;

private:
    juce::Component& window;
    juce::ComponentPeer* peer;
    juce::Array<juce::MouseInputSource> held;
};
