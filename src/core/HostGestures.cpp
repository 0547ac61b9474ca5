#include "core/HostGestures.h"
#include "core/MillisecondClock.h"
#include "kit/PressesHeldAtClose.h"

HostGestures::HostGestures (juce::AudioProcessor& p, HostReports& r, int rows) : processor (p), reports (r)
{
    // Filled now, so that a change on the audio thread only writes into place.
    gestureBegun.insertMultiple (0, 0, rows);
    gestureWanted.insertMultiple (0, 0, rows);
    lastChange.insertMultiple (0, 0, rows);
}

HostGestures::~HostGestures()
{
    endAll();
}

bool HostGestures::isOpen (int row) const
{
    const juce::ScopedLock guard (lock);
    return gestureBegun[row] == 1;
}

void HostGestures::begin (int row)
{
    if (! juce::isPositiveAndBelow (row, lastChange.size()))
        return;

    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        {
            const juce::ScopedLock guard (lock);
            lastChange.set (row, MillisecondClock::now());
            gestureWanted.set (row, 1);
        }

        triggerAsyncUpdate();
        return;
    }

    beginOnMessageThread (row);
}

void HostGestures::beginOnMessageThread (int row)
{
    {
        const juce::ScopedLock guard (lock);
        lastChange.set (row, MillisecondClock::now());

        if (gestureBegun[row] == 1)
            return;
    }

    if (! reports.beginGesture (row))
        return;

    {
        const juce::ScopedLock guard (lock);
        gestureBegun.set (row, 1);
        gestureRows.add (row);
    }

    if (! isTimerRunning())
        startTimer (settleCheckMs);
}

void HostGestures::handleAsyncUpdate()
{
    juce::Array<int> wanted;
    {
        const juce::ScopedLock guard (lock);

        for (int row = 0; row < gestureWanted.size(); ++row)
            if (gestureWanted[row] == 1)
            {
                gestureWanted.set (row, 0);
                wanted.add (row);
            }
    }

    // The change itself is over by now: its gesture still marks it for the
    // host, and ends once the row has settled like any other.
    for (auto row : wanted)
        beginOnMessageThread (row);
}

juce::Component* HostGestures::controlPressedInEditor() const
{
    auto* editor = processor.getActiveEditor();

    if (editor == nullptr)
        return nullptr;

    const auto presses = pressesHeldOn (*editor);
    return presses.isEmpty() ? nullptr : presses.getReference (0).getComponentUnderMouse();
}

void HostGestures::holdWhilePressed (int row, const juce::Component& changedBy)
{
    // The mouse is the message thread's to ask about.
    if (! juce::MessageManager::existsAndIsCurrentThread() || ! isOpen (row))
        return;

    auto* control = controlPressedInEditor();

    // A press elsewhere (a key of the editor's keyboard held while a knob's
    // value changes) is no reason to hold the knob's row.
    if (control == nullptr || (control != &changedBy && ! changedBy.isParentOf (control)))
        return;

    if (control != pressed.getComponent())
    {
        endPress();
        followPress (*control);
    }

    pressRows.addIfNotAlreadyThere (row);
}

void HostGestures::followPress (juce::Component& pressedControl)
{
    pressed = &pressedControl;
    pressedControl.addComponentListener (this);
    juce::Desktop::getInstance().addGlobalMouseListener (this);
    followingPress = true;
}

void HostGestures::endPress()
{
    // Only a press followed has listeners to take away: asking the desktop
    // otherwise would make one, as an instance that never showed a window
    // goes, in a process that may have no display.
    if (followingPress)
    {
        if (auto* control = pressed.getComponent())
            control->removeComponentListener (this);

        juce::Desktop::getInstance().removeGlobalMouseListener (this);
        followingPress = false;
    }

    pressed = nullptr;

    for (auto row : pressRows)
        endGesture (row);

    pressRows.clear();
}

void HostGestures::mouseUp (const juce::MouseEvent&)
{
    if (controlPressedInEditor() != pressed.getComponent())
        endPress();
}

// The editor closed, or its content went, with the button still held: no
// release will reach the control, and the rows it held must not wait for one.
void HostGestures::componentBeingDeleted (juce::Component& component)
{
    if (&component == pressed.getComponent())
        endPress();
}

void HostGestures::endSettled()
{
    // A release that reached no control (a menu's loop ran on it, say) still ends the press.
    if (controlPressedInEditor() != pressed.getComponent())
        endPress();

    const auto now = MillisecondClock::now();
    juce::Array<int> settled;
    {
        const juce::ScopedLock guard (lock);

        for (auto row : gestureRows)
            if (now - lastChange[row] >= settleMs && gestureWanted[row] == 0 && ! pressRows.contains (row))
                settled.add (row);
    }

    for (auto row : settled)
        endGesture (row);

    if (gestureRows.isEmpty())
        stopTimer();
}

void HostGestures::endAll()
{
    // The instance may go on the host's thread, while the message thread
    // would begin or settle the same rows.
    const juce::MessageManagerLock onTheMessageThread;
    cancelPendingUpdate();
    stopTimer();
    endPress();

    // The gestures still to begin are forgotten with the update that would
    // have begun them: a row still marked would never settle.
    {
        const juce::ScopedLock guard (lock);
        gestureWanted.fill (0);
    }

    for (auto row : juce::Array<int> (gestureRows))
        endGesture (row);
}

void HostGestures::endGesture (int row)
{
    {
        const juce::ScopedLock guard (lock);
        gestureBegun.set (row, 0);
        gestureRows.removeFirstMatchingValue (row);
    }

    reports.endGesture (row);
}
