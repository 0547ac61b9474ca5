#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The host's change gestures of the parameter rows. A gesture tells a host
// that records touch or latch automation to hold the row while its value
// changes, so it must end when the change is over, or the row's lane stays
// overwritten for the rest of the pass.
//
// A row changed while a mouse button is held (a control dragged or pressed in
// the editor) keeps its gesture until the button is released. Any other change
// keeps its row's gesture until the row has not changed for settleMs, so that
// a burst of values (a wheel turned, the programs of the 16 channels, a knob
// turned on the instrument) makes one gesture, not one per value. Hosts follow
// gestures on the message thread only (the VST3 wrapper drops any other), so
// a change made on another thread has its gesture begun and ended there.
class HostGestures : private juce::Timer,
                     private juce::AsyncUpdater,
                     private juce::MouseListener
{
public:
    HostGestures (juce::AudioProcessor& processor, int rows);
    ~HostGestures() override;

    // Begins the row's gesture unless it is open, and counts the row as changing now.
    void begin (int row);

    // Ends every gesture whose row has settled; the timer's work, for tests to call.
    void endSettled();

    // Ends the gestures of the rows changed while the button was held.
    void mouseUp (const juce::MouseEvent&) override;

    // Ends every gesture still open, in the order they began.
    void endAll();

    bool isOpen (int row) const;

    // Long enough to bridge the steps of a wheel or the messages of a knob
    // turned on the instrument; short enough that automation takes over again
    // before the user notices.
    static constexpr juce::uint32 settleMs = 250;

private:
    void timerCallback() override { endSettled(); }
    void handleAsyncUpdate() override;
    void beginOnMessageThread (int row);
    void endGesture (int row);
    void stopFollowingTheMouse();

    juce::AudioProcessor& processor;

    juce::CriticalSection lock;                 // guards the three fields below
    juce::Array<juce::uint8> gestureBegun;      // per row: its gesture is open
    juce::Array<juce::uint8> gestureWanted;     // per row: changed on another thread, to begin on the message thread
    juce::Array<juce::uint32> lastChange;       // per row: when it last changed
    juce::Array<int> gestureRows;               // the open rows, in the order they began; the message thread's
    juce::Array<int> mouseRows;                 // the open rows changed while a mouse button was held; the message thread's
    bool followsTheMouse = false;               // listening to the desktop's mouse for a release; the message thread's

    static constexpr int settleCheckMs = 50;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HostGestures)
};
