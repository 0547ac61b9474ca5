#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// Drives one component's mouse handlers directly, with the events the framework
// would build: a position in the component's own pixels, the buttons and keys
// held, and for a drag or release the position of the press that began it. No
// window is needed. Once the component is deleted (by a listener it called)
// every later call does nothing, so a test can go on with the gesture and
// check what happened.
class MouseDriver
{
public:
    explicit MouseDriver (juce::Component& target) : component (&target) {}

    // The buttons and keys held for the next events; the left button alone by default.
    MouseDriver& withModifiers (juce::ModifierKeys held)
    {
        modifiers = held;
        return *this;
    }

    void enter (int x = 1, int y = 1)
    {
        if (auto* c = component.getComponent())
            c->mouseEnter (event (*c, x, y, noButtons()));
    }

    void exit (int x = 1, int y = 1)
    {
        if (auto* c = component.getComponent())
            c->mouseExit (event (*c, x, y, noButtons()));
    }

    void press (int x, int y)
    {
        pressedAt = { (float) x, (float) y };

        if (auto* c = component.getComponent())
            c->mouseDown (event (*c, x, y, modifiers));
    }

    void drag (int x, int y)
    {
        if (auto* c = component.getComponent())
            c->mouseDrag (event (*c, x, y, modifiers));
    }

    // The release carries the buttons that were let go, as the framework reports them.
    void release (int x, int y)
    {
        if (auto* c = component.getComponent())
            c->mouseUp (event (*c, x, y, modifiers));
    }

    void click (int x, int y)
    {
        press (x, y);
        release (x, y);
    }

    // One wheel step up (deltaY > 0) or down (deltaY < 0) over (x, y).
    void wheel (float deltaY, int x = 1, int y = 1)
    {
        juce::MouseWheelDetails details {};
        details.deltaY = deltaY;

        if (auto* c = component.getComponent())
            c->mouseWheelMove (event (*c, x, y, noButtons()), details);
    }

    bool componentIsGone() const { return component == nullptr; }

    // A single event on a component, for handlers the driver does not cover.
    static juce::MouseEvent eventOn (juce::Component& c, juce::Point<float> at, juce::Point<float> downAt,
                                     juce::ModifierKeys held)
    {
        const auto now = juce::Time::getCurrentTime();
        return { juce::Desktop::getInstance().getMainMouseSource(), at, held, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                 &c, &c, now, downAt, now, 1, false };
    }

private:
    juce::MouseEvent event (juce::Component& c, int x, int y, juce::ModifierKeys held) const
    {
        return eventOn (c, { (float) x, (float) y }, pressedAt, held);
    }

    juce::ModifierKeys noButtons() const { return modifiers.withoutMouseButtons(); }

    juce::Component::SafePointer<juce::Component> component;
    juce::ModifierKeys modifiers { juce::ModifierKeys::leftButtonModifier };
    juce::Point<float> pressedAt;
};
