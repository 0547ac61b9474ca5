#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// One key of the on-screen keyboard. It plays its note on the controller's
// current channel; it repaints only from its own timer, shortly after it went
// down or up, so that a fast glissando costs one repaint per key and change.
class PianoKey : public juce::Component,
                 public juce::ChangeBroadcaster,
                 public juce::Timer
{
public:
    enum KeyType { white = 0, black = 1 };

    PianoKey (MidiCntrState& controller, int keyType, int keyIndex);

    void paint (juce::Graphics&) override;
    void timerCallback() override;

    // Starts the key's note; y is the click's height from the keys' top edge.
    // A key already down, a click too low for a height velocity and a note
    // above 127 send nothing.
    void press (int y);

    // Ends the key's note when it is down.
    void release();

    // The note the key plays in the controller's octave (may lie above 127).
    int note() const noexcept;

    // The velocity of a click at height y: the controller's fixed velocity when
    // it is above 5, else the click's height on the key; -1 when the click lies
    // below the key.
    static int velocityFor (int fixedVelocity, int keyType, int y) noexcept;

    // Fixed velocities up to this take the click's height instead.
    static constexpr int clickVelocityLimit = 5;

    static bool velocityFromClick (int fixedVelocity) noexcept { return fixedVelocity <= clickVelocityLimit; }

    MidiCntrState& controller;
    float left = 0.0f, top = 0.0f, width = 0.0f, height = 0.0f;
    float hitLeft = 0.0f;   // where the key's span in the upper (black-key) row begins
    bool paintedDown = false;
    bool down = false;
    float scale = 1.0f;
    const int keyType;
    const int keyIndex;

    static constexpr int pressRepaintMs = 20;
    static constexpr int releaseRepaintMs = 30;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PianoKey)
};
