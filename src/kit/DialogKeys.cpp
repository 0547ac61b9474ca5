/*
 * Keyboard helpers for dialogs. Escape and Return act as presses of the way-out and default
 * buttons when those are shown. The focus helpers keep Tab within the dialog and let buttons be
 * Tab stops without taking focus on a click. tabIntoDialog moves focus from the dialog itself onto
 * its first stop, or its last stop with Shift.
 */
#include "kit/DialogKeys.h"

#include "kit/StsBut.h"

namespace
{
    bool pressIfShown (StsBut* button)
    {
        // A missing or hidden button leaves the key unanswered, and the caller gets false.
        if (button == nullptr || ! button->isVisible())
            return false;

        button->notifyListeners();
        return true;
    }
}

bool answerDialogKey (const juce::KeyPress& key, StsBut* wayOut, StsBut* byDefault)
{
    if (key == juce::KeyPress::escapeKey)
        return pressIfShown (wayOut);

    if (key == juce::KeyPress::returnKey)
        return pressIfShown (byDefault);

    return false;
}

void takeKeyboardIfShowing (juce::Component& dialog)
{
    dialog.setWantsKeyboardFocus (true);

    if (dialog.isShowing())
        dialog.grabKeyboardFocus();
}

void keepTabWithin (juce::Component& dialog)
{
    dialog.setFocusContainerType (juce::Component::FocusContainerType::keyboardFocusContainer);
}

void letTabReach (juce::Component& button)
{
    button.setWantsKeyboardFocus (true);
    button.setMouseClickGrabsKeyboardFocus (false);
}

bool tabIntoDialog (juce::Component& dialog, const juce::KeyPress& key)
{
    // The check is for the dialog itself holding focus, not a child; once it passes, Tab counts as
    // handled even when there are no stops.
    if (key.getKeyCode() != juce::KeyPress::tabKey || ! dialog.hasKeyboardFocus (false))
        return false;

    const auto stops = juce::KeyboardFocusTraverser().getAllComponents (&dialog);

    if (! stops.empty())
        (key.getModifiers().isShiftDown() ? stops.back() : stops.front())->grabKeyboardFocus();

    return true;
}
