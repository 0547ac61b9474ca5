#pragma once

#include <array>
#include <bitset>

#include <juce_gui_basics/juce_gui_basics.h>

class MidiCntrState;

// Plays the instrument from the computer keyboard while it has the focus:
// Z S X D C V G B H N J M are the twelve notes of the current octave on the
// controller's current channel, each note ending when its key comes up
// wherever the octave has moved meanwhile; O and P move the octave, space
// silences every note. The keys play at the note velocity the keyboard
// panel's box sets, which U and I step; while the box takes the velocity
// from the click's height, which keys do not have, they play and step the
// player's own. Each action shows a short text for 750 ms.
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

    // Plays semitone 0..11 of the current octave, unless its key holds a note already.
    void playNote (int semitone);

    // The note keys in semitone order, as upper-case letters.
    static constexpr char noteKeys[] = "ZSXDCVGBHNJM";
    static constexpr int statusMilliseconds = 750;
    static constexpr int highestOctaveBase = 120;
    static constexpr int lowestVelocity = 1, highestVelocity = 126, startVelocity = 100;

    MidiCntrState* const midi;
    // Told after U or I stepped the keyboard panel's velocity, for its box.
    std::function<void()> onVelocityChange;
    juce::Colour backgroundColour, textColour;
    int octaveBase = 36;
    // What the keys play while the keyboard panel's box reads the click's height.
    int ownVelocity = startVelocity;
    juce::String statusText;
    // Index = MIDI note: the channel 1..16 of the note-on this player sent
    // for it, 0 while the note is not held.
    juce::uint8 heldNotes[128] = {};
    // Index = semitone of the note key: the note it holds, or none.
    static constexpr int noNote = -1;
    std::array<int, 12> noteOfKey = [] { std::array<int, 12> none; none.fill (noNote); return none; }();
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
