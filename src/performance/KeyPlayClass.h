#pragma once

#include <bitset>

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// Plays the instrument from the computer keyboard while it has the focus:
// Z S X D C V G B H N J M are the twelve notes of the current octave on the
// controller's current channel; O and P move the octave, U and I the note
// velocity the keyboard panel shares, space silences every note. Each action
// shows a short text for 750 ms.
class KeyPlayClass : public juce::Component,
                     public juce::Timer
{
public:
    explicit KeyPlayClass (MidiCntrState* midi);
    ~KeyPlayClass() override;

    void mouseDown (const juce::MouseEvent&) override {}
    void mouseDrag (const juce::MouseEvent&) override {}
    void paint (juce::Graphics&) override;
    bool keyPressed (const juce::KeyPress&) override;
    bool keyStateChanged (bool isKeyDown) override;
    void resized() override {}
    void timerCallback() override;

    // Plays semitone 0..11 of the current octave, unless that note is held already.
    void playNote (int semitone);

    // The note keys in semitone order, as upper-case letters.
    static constexpr char noteKeys[] = "ZSXDCVGBHNJM";
    static constexpr int statusMilliseconds = 750;
    static constexpr int highestOctaveBase = 120;
    static constexpr int lowestVelocity = 1, highestVelocity = 126;

    MidiCntrState* const midi;
    // Told after U or I stepped the velocity, for what shows it.
    std::function<void()> onVelocityChange;
    juce::Colour backgroundColour, textColour;
    int octaveBase = 36;
    juce::String statusText;
    // Index = MIDI note: the channel 1..16 of the note-on this player sent
    // for it, 0 while the note is not held.
    juce::uint8 heldNotes[128] = {};
    // The channels this player sent notes to since its last all-notes-off.
    std::bitset<17> channelsPlayed;

private:
    void showStatus (const juce::String& text);
    void showOctave();
    int playedVelocity() const;
    void stepVelocity (int step);
    void allNotesOff();
    void releaseNote (int note);
    void rememberChannel (int channel);

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (KeyPlayClass)
};
