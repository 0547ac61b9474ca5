/*
 * Sends note on, note off, modulation wheel and pitch bend to the instrument through the ports,
 * and for the last two can also queue the same message in hostBound for the host. Channels 0..16
 * are accepted, 0 going out like 1; notes outside 0..127 and other channels send nothing.
 */
#include "core/MidiCntrState.h"

namespace
{
    constexpr int noteOffStatus = 0x80, noteOnStatus = 0x90, controllerStatus = 0xB0, pitchBendStatus = 0xE0;
    constexpr int modulationController = 1;

    // The unsigned cast makes a negative channel huge, so one comparison rejects it too: -1 fails,
    // 0..16 pass.
    bool isSendableChannel (int channel) noexcept { return (unsigned) channel <= 16; }

    // Channels 1..16 take the base plus channel − 1; channel 0 counts as 1.
    int statusOn (int base, int channel) noexcept { return base + juce::jmax (0, channel - 1); }

    void sendNote (MIDI_PORTS_Control& ports, int status, int channel, int note, int velocity)
    {
        if ((unsigned) note > 127 || ! isSendableChannel (channel))
            return;

        const juce::uint8 bytes[] = { (juce::uint8) statusOn (status, channel), (juce::uint8) note, (juce::uint8) velocity };
        ports.sendBytes (bytes, 3);
    }

    juce::MidiMessage pitchBendMessage (int channel, int value)
    {
        // The 14-bit value goes out low 7 bits first: 8192 gives data bytes 0 and 64.
        return { statusOn (pitchBendStatus, channel), value & 0x7F, (value >> 7) & 0x7F };
    }
}

void MidiCntrState::sendNoteOn (int channel, int note, int velocity)
{
    // The velocity keeps its low 8 bits, then is capped at 127: 300 becomes 44, 200 becomes 127.
    sendNote (*ports, noteOnStatus, channel, note, juce::jmin (velocity & 0xFF, 127));
}

void MidiCntrState::sendNoteOff (int channel, int note)
{
    sendNote (*ports, noteOffStatus, channel, note, 0);
}

void MidiCntrState::sendModWheel (int channel, int value, bool copyToHost)
{
    if (copyToHost)
        injectModWheelToHost ((juce::uint8) channel, value & 0xFF);

    if (! isSendableChannel (channel))
        return;

    const juce::uint8 bytes[] = { (juce::uint8) statusOn (controllerStatus, channel), modulationController,
                                  (juce::uint8) (value & 0x7F) };
    ports->sendBytes (bytes, 3);
}

void MidiCntrState::sendPitchBend (int channel, int value, bool copyToHost)
{
    if (copyToHost)
        injectPitchBendToHost ((juce::uint8) channel, value);

    if (! isSendableChannel (channel))
        return;

    const auto message = pitchBendMessage (channel, value);
    ports->sendBytes (message.getRawData(), message.getRawDataSize());
}

void MidiCntrState::injectModWheelToHost (juce::uint8 channel, int value)
{
    // Values 128..255 left by the caller's mask are refused here, while the port path sends their
    // low 7 bits (200 as 72).
    if (channel > 16 || (value & 0x80) != 0)
        return;

    hostBound.add ({ statusOn (controllerStatus, channel), modulationController, value & 0x7F });
}

void MidiCntrState::injectPitchBendToHost (juce::uint8 channel, int value)
{
    if (channel > 16)
        return;

    hostBound.add (pitchBendMessage (channel, value));
}
