/*
 * Sends one key's note on and off through the shared controller and paints the key up or down.
 * press and release flip down and start a short timer. timerCallback repaints only when down
 * differs from what paint last drew, which paint records in paintedDown.
 */
#include "performance/PianoKey.h"

#include "core/MidiCntrState.h"

namespace
{
    constexpr int highestNote = 127;
    constexpr int whiteKeyHeight = 152, whiteKeySilentTop = 52, blackKeyHeight = 100;
}

PianoKey::PianoKey (MidiCntrState& controllerToUse, int type, int index)
    : controller (controllerToUse), keyType (type), keyIndex (index)
{
    setOpaque (true);
}

int PianoKey::note() const noexcept
{
    return controller.keyboardOctave * 12 + keyIndex;
}

int PianoKey::velocityFor (int fixedVelocity, int type, int y) noexcept
{
    // Fixed velocities above 5 win. At 5 or less, a white key clicked at y 60 has depth 8 and
    // velocity 10, and a click at y 52 or higher has depth 0, raised to the floor of 5.
    if (! velocityFromClick (fixedVelocity))
        return fixedVelocity;

    if (y > whiteKeyHeight)
        return -1;

    int depth;
    if (type == white)
        depth = y > whiteKeySilentTop ? y - whiteKeySilentTop : 0;
    else
        depth = y <= blackKeyHeight ? y : 127;

    return juce::jlimit (clickVelocityLimit, 127, (int) (depth * 1.27));
}

void PianoKey::press (int y)
{
    if (down)
        return;

    const int velocity = velocityFor (controller.fixedVelocity, keyType, y);
    // A note above 127 can't be sent, so such a key never goes down and release then does nothing.
    if (velocity < 0 || note() > highestNote)
        return;

    controller.sendNoteOn (controller.currentChannel, note(), velocity);
    down = true;
    // startTimer restarts a countdown that is already running, so a press and release inside the
    // delay lead to a single callback.
    startTimer (pressRepaintMs);
}

void PianoKey::release()
{
    if (! down || note() > highestNote)
        return;

    controller.sendNoteOff (controller.currentChannel, note());
    down = false;
    startTimer (releaseRepaintMs);
}

void PianoKey::timerCallback()
{
    // Stopping first makes each start give only one callback.
    stopTimer();

    if (down != paintedDown)
        repaint();
}

void PianoKey::paint (juce::Graphics& g)
{
    g.setColour (juce::Colours::black);

    const auto& pictures = controller.stsResor;
    if (keyType == white)
        g.drawImage (down ? pictures.whiteKeyDown : pictures.whiteKeyUp,
                     juce::Rectangle<float> (25.0f * scale, 152.0f * scale));
    else
        g.drawImage (down ? pictures.blackKeyDown : pictures.blackKeyUp,
                     juce::Rectangle<float> (16.0f * scale, 100.0f * scale));

    paintedDown = down;
}
