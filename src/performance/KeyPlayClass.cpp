#include "performance/KeyPlayClass.h"

#include "core/MidiCntrState.h"
#include "performance/KeyDownQuery.h"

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

    juce::String noteName (int note)
    {
        static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
        return juce::String (names[note % 12]) + juce::String (note / 12);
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
            if (velocity < 122)
                velocity += velocityStep;
            showVelocity();
            return true;

        case 'U':
            if (velocity > 4)
                velocity -= velocityStep;
            showVelocity();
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

    // At the top octave the last keys would lie past MIDI's notes: they play nothing.
    if (note >= noteCount || heldNotes[note] == 1)
        return;

    heldNotes[note] = 1;
    midi->sendNoteOn (midi->currentChannel, note, velocity);
    showStatus ("Play Chn: " + juce::String (midi->currentChannel) + " Key: " + noteName (note)
                + " Vel: " + juce::String (velocity));
}

bool KeyPlayClass::keyStateChanged (bool)
{
    for (int semitone = 0; semitone < 12; ++semitone)
    {
        const int note = octaveBase + semitone;

        if (note >= noteCount || heldNotes[note] == 0 || letterIsDown (noteKeys[semitone]))
            continue;

        heldNotes[note] = 0;
        midi->sendNoteOff (midi->currentChannel, note);
        return true;
    }

    return false;
}

void KeyPlayClass::allNotesOff()
{
    for (int note = 0; note < noteCount; ++note)
    {
        heldNotes[note] = 0;
        midi->sendNoteOff (midi->currentChannel, note);
    }

    showStatus ("All Notes OFF");
}

void KeyPlayClass::showOctave()
{
    showStatus ("Octave " + juce::String (octaveBase / octaveStep - 2));
}

void KeyPlayClass::showVelocity()
{
    showStatus ("Note Velocity: " + juce::String (velocity));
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
