#include "core/HostGestures.h"
#include "core/MillisecondClock.h"

HostGestures::HostGestures (juce::AudioProcessor& p, int rows) : processor (p)
{
    // Filled now, so that a change on the audio thread only writes into place.
    gestureBegun.insertMultiple (0, 0, rows);
    gestureWanted.insertMultiple (0, 0, rows);
    lastChange.insertMultiple (0, 0, rows);
}

namespace
{
    bool mouseButtonHeld() { return juce::Desktop::getInstance().getNumDraggingMouseSources() > 0; }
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
    if (mouseButtonHeld())
    {
        mouseRows.addIfNotAlreadyThere (row);

        if (! followsTheMouse)
            juce::Desktop::getInstance().addGlobalMouseListener (this);

        followsTheMouse = true;
    }

    {
        const juce::ScopedLock guard (lock);
        lastChange.set (row, MillisecondClock::now());

        if (gestureBegun[row] == 1)
            return;

        gestureBegun.set (row, 1);
        gestureRows.add (row);
    }

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.beginParameterChangeGesture (row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE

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

void HostGestures::mouseUp (const juce::MouseEvent&)
{
    for (auto row : juce::Array<int> (mouseRows))
        endGesture (row);

    stopFollowingTheMouse();
}

void HostGestures::stopFollowingTheMouse()
{
    if (followsTheMouse)
        juce::Desktop::getInstance().removeGlobalMouseListener (this);

    followsTheMouse = false;
}

void HostGestures::endSettled()
{
    // The release of a held control ends its rows, and a held control may
    // still be turning a row that has only paused.
    if (mouseButtonHeld())
        return;

    const auto now = MillisecondClock::now();
    juce::Array<int> settled;
    {
        const juce::ScopedLock guard (lock);

        for (auto row : gestureRows)
            if (now - lastChange[row] >= settleMs && gestureWanted[row] == 0)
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
    stopFollowingTheMouse();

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

    mouseRows.removeFirstMatchingValue (row);

    JUCE_BEGIN_IGNORE_WARNINGS_GCC_LIKE ("-Wdeprecated-declarations")
    processor.endParameterChangeGesture (row);
    JUCE_END_IGNORE_WARNINGS_GCC_LIKE
}
