#include "kit/PressesHeldAtClose.h"

juce::Array<juce::MouseInputSource> pressesHeldOn (const juce::Component& window)
{
    juce::Array<juce::MouseInputSource> presses;

    // While a button is held the framework keeps the component it was pressed
    // on as the one under the mouse, wherever the pointer goes.
    for (auto& source : juce::Desktop::getInstance().getMouseSources())
        if (auto* pressed = source.getComponentUnderMouse(); source.isDragging() && pressed != nullptr
                                                              && (pressed == &window || window.isParentOf (pressed)))
            presses.add (source);

    return presses;
}

PressesHeldAtClose::PressesHeldAtClose (juce::Component& closing)
    : window (closing), peer (closing.getPeer()), held (pressesHeldOn (closing))
{
}

PressesHeldAtClose::~PressesHeldAtClose()
{
    // A window taken off the screen before it closes has no peer left, and the
    // window system has ended its presses with it.
    if (held.isEmpty() || ! juce::ComponentPeer::isValidPeer (peer))
        return;

    window.setInterceptsMouseClicks (false, false);
    juce::ModifierKeys::currentModifiers = juce::ModifierKeys::currentModifiers.withoutMouseButtons();

    for (auto& source : held)
        if (source.isDragging())
            peer->handleMouseEvent (source.getType(), peer->globalToLocal (source.getScreenPosition()),
                                    juce::ModifierKeys::currentModifiers, juce::MouseInputSource::defaultPressure,
                                    juce::MouseInputSource::defaultOrientation, juce::Time::currentTimeMillis(), {},
                                    source.getIndex());
}
