#include "performance/KeyPlayClass.h"

#include "core/MidiCntrState.h"
#include "parameters/ParDes.h"
#include "performance/KeyDownQuery.h"
#include "performance/PianoKey.h"

namespace
{
    constexpr int noteCount = 128;
    constexpr int octaveStep = 12, velocityStep = 5;

    int upperCase (int keyCode) noexcept
    {
        return keyCode >= 'a' && keyCode <= 'z' ? keyCode - 'a' + 'A' : keyCode;
    }

    // The semitone a key plays, or −1 for a key that plays none.
    int semitoneOf (int keyCode) noexcept
    {
        for (int i = 0; i < 12; ++i)
            if (upperCase (keyCode) == KeyPlayClass::noteKeys[i])
                return i;

        return -1;
    }

    bool letterIsDown (char upperLetter)
    {
        return KeyDownQuery::keyIsDown (upperLetter) || KeyDownQuery::keyIsDown (upperLetter - 'A' + 'a');
    }
}

KeyPlayClass::KeyPlayClass (MidiCntrState* controller) : midi (controller)
{
    setWantsKeyboardFocus (true);
    setSize (10, 10);
}

KeyPlayClass::~KeyPlayClass()
{
    stopTimer();
}

bool KeyPlayClass::keyPressed (const juce::KeyPress& key)
{
    const int code = key.getKeyCode();

    if (const int semitone = semitoneOf (code); semitone >= 0)
    {
        playNote (semitone);
        return true;
    }

    switch (upperCase (code))
    {
        case ' ':
            allNotesOff();
            return true;

        case 'O':
            if (octaveBase > 0)
                octaveBase -= octaveStep;
            showOctave();
            return true;

        case 'P':
            if (octaveBase + octaveStep <= highestOctaveBase)
                octaveBase += octaveStep;
            showOctave();
            return true;

        case 'I':
            stepVelocity (velocityStep);
            return true;

        case 'U':
            stepVelocity (-velocityStep);
            return true;

        default:
            break;
    }

    // Keys other pages would move focus or values with do nothing here.
    return code == juce::KeyPress::upKey || code == juce::KeyPress::downKey || code == juce::KeyPress::leftKey
        || code == juce::KeyPress::rightKey || code == juce::KeyPress::F5Key || code == juce::KeyPress::F6Key;
}

void KeyPlayClass::playNote (int semitone)
{
    const int note = octaveBase + semitone;

    // A key held (auto-repeat) plays no second note, even in another octave.
    // At the top octave the last keys would lie past MIDI's notes: they play nothing.
    if (noteOfKey[semitone] != noNote || note >= noteCount)
        return;

    const int channel = midi->currentChannel;
    const int velocity = playedVelocity();
    noteOfKey[semitone] = note;
    heldNotes[note] = (juce::uint8) channel;
    rememberChannel (channel);
    midi->sendNoteOn (channel, note, velocity);
    showStatus ("Play Chn: " + juce::String (channel) + " Key: " + noteNameText (note)
                + " Vel: " + juce::String (velocity));
}

// The note a key started ends when it comes up, in whatever octave the
// player is by then: a note whose key is up would otherwise sound on.
bool KeyPlayClass::keyStateChanged (bool)
{
    for (int semitone = 0; semitone < 12; ++semitone)
    {
        const int note = noteOfKey[semitone];

        if (note == noNote || letterIsDown (noteKeys[semitone]))
            continue;

        noteOfKey[semitone] = noNote;
        releaseNote (note);
        return true;
    }

    return false;
}

// The controller sends nothing to a channel outside 0..16, so there is nothing to remember of one.
void KeyPlayClass::rememberChannel (int channel)
{
    if (juce::isPositiveAndBelow (channel, (int) channelsPlayed.size()))
        channelsPlayed.set ((size_t) channel);
}

// The channel may have changed since the note-on: the note-off goes where the note sounds.
void KeyPlayClass::releaseNote (int note)
{
    const int channel = heldNotes[note];
    heldNotes[note] = 0;
    midi->sendNoteOff (channel, note);
}

// Every note is switched off on the current channel, whoever played it (the
// on-screen keyboard too), and on every channel this player's notes went to.
void KeyPlayClass::allNotesOff()
{
    rememberChannel (midi->currentChannel);

    for (size_t channel = 0; channel < channelsPlayed.size(); ++channel)
        if (channelsPlayed.test (channel))
            for (int note = 0; note < noteCount; ++note)
                midi->sendNoteOff ((int) channel, note);

    std::fill (std::begin (heldNotes), std::end (heldNotes), juce::uint8 (0));
    noteOfKey.fill (noNote);
    channelsPlayed.reset();
    showStatus ("All Notes OFF");
}

// Named as the notes are: the octave of the note key Z plays.
void KeyPlayClass::showOctave()
{
    showStatus ("Octave " + juce::String (octaveBase / octaveStep - 1));
}

int KeyPlayClass::playedVelocity() const
{
    const int fixedVelocity = midi->fixedVelocity;
    return PianoKey::velocityFromClick (fixedVelocity) ? ownVelocity : juce::jmin (fixedVelocity, 127);
}

// U and I step the keyboard panel's note velocity, which its box shows, but
// never into the low values where the box means the click's height: that
// would move the keys to their own velocity, however far from the last. A
// note-on of velocity 0 is a note-off: the player's own steps stop at the
// lowest that sounds.
void KeyPlayClass::stepVelocity (int step)
{
    const bool fromPanel = ! PianoKey::velocityFromClick (midi->fixedVelocity);
    auto& velocity = fromPanel ? midi->fixedVelocity : ownVelocity;
    const int lowest = fromPanel ? PianoKey::clickVelocityLimit + 1 : lowestVelocity;

    if (juce::isPositiveAndNotGreaterThan (velocity + step - lowest, highestVelocity - lowest))
        velocity += step;

    showStatus ("Note Velocity: " + juce::String (velocity));

    if (fromPanel && onVelocityChange != nullptr)
        onVelocityChange();
}

void KeyPlayClass::showStatus (const juce::String& text)
{
    statusText = text;
    repaint();
    startTimer (statusMilliseconds);
}

void KeyPlayClass::timerCallback()
{
    stopTimer();
    statusText.clear();
    repaint();
}

void KeyPlayClass::paint (juce::Graphics& g)
{
    g.fillAll (backgroundColour);
    g.setColour (textColour);
    g.setFont (juce::Font ("Arial", 12.0f, juce::Font::plain));
    g.drawText (statusText, 0, 0, 400, 20, juce::Justification::centredLeft, true);
}
