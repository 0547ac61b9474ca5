#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "core/HostReports.h"

// The host's change gestures of the parameter rows. A gesture tells a host
// that records touch or latch automation to hold the row while its value
// changes, so it must end when the change is over, or the row's lane stays
// overwritten for the rest of the pass. Only a user working a control begins
// one (a control of the editor, a knob turned on the instrument): a program
// chosen or an arrangement applied holds no row.
//
// A row that a control of the editor changes while the mouse button pressed on
// that same control is held (a fader dragged) keeps its gesture until the
// press ends: at the release, or at once when the pressed control goes away
// with the editor. Any other change keeps its row's gesture until the row has
// not changed for settleMs, so that a burst of values (a wheel turned, a knob
// turned on the instrument) makes one gesture, not one per value, whatever the
// mouse is doing meanwhile. Hosts
// follow gestures on the message thread only (the VST3 wrapper drops any
// other), so a change made on another thread has its gesture begun and ended
// there, and only while that thread is the host's (HostReports): otherwise the
// change has no gesture.
class HostGestures : private juce::Timer,
                     private juce::AsyncUpdater,
                     private juce::MouseListener,
                     private juce::ComponentListener
{
public:
    HostGestures (juce::AudioProcessor& processor, HostReports& reports, int rows);
    ~HostGestures() override;

    // Begins the row's gesture unless it is open, and counts the row as changing now.
    void begin (int row);

    // Keeps the row's open gesture until the press under way on a control of
    // the processor's editor ends, when the control pressed is the one that
    // changed the row (or lies inside it). The message thread's.
    void holdWhilePressed (int row, const juce::Component& changedBy);

    // Ends every gesture whose row has settled, and those of a press that is
    // over; the timer's work, for tests to call.
    void endSettled();

    // Ends every gesture still open, in the order they began, and forgets those still to begin.
    void endAll();

    bool isOpen (int row) const;

    // Long enough to bridge the steps of a wheel or the messages of a knob
    // turned on the instrument; short enough that automation takes over again
    // before the user notices.
    static constexpr juce::uint32 settleMs = 250;

private:
    void timerCallback() override { endSettled(); }
    void handleAsyncUpdate() override;
    void mouseUp (const juce::MouseEvent&) override;
    void componentBeingDeleted (juce::Component&) override;
    void beginOnMessageThread (int row);
    void endGesture (int row);
    void followPress (juce::Component& pressedControl);
    void endPress();
    juce::Component* controlPressedInEditor() const;

    juce::AudioProcessor& processor;
    HostReports& reports;

    juce::CriticalSection lock;                 // guards the three fields below
    juce::Array<juce::uint8> gestureBegun;      // per row: its gesture is open
    juce::Array<juce::uint8> gestureWanted;     // per row: changed on another thread, to begin on the message thread
    juce::Array<juce::uint32> lastChange;       // per row: when it last changed
    juce::Array<int> gestureRows;               // the open rows, in the order they began; the message thread's

    // The press being followed and the open rows it changed; the message thread's.
    juce::Component::SafePointer<juce::Component> pressed;
    juce::Array<int> pressRows;
    bool followingPress = false;

    static constexpr int settleCheckMs = 50;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostGestures)
};
