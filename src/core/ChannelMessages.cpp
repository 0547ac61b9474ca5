#include "core/MidiCntrState.h"
#include "core/HostMidiSpread.h"
#include "core/MillisecondClock.h"

namespace
{
    constexpr int noteOffStatus = 0x80, noteOnStatus = 0x90, controllerStatus = 0xB0, pitchBendStatus = 0xE0;
    constexpr int modulationController = 1;
    constexpr juce::uint32 hostCopyLifetimeMs = 500;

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
        return { statusOn (pitchBendStatus, channel), value & 0x7F, (value >> 7) & 0x7F };
    }
}

void MidiCntrState::sendNoteOn (int channel, int note, int velocity)
{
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
    if (channel > 16 || (value & 0x80) != 0)
        return;

    addForHost ({ statusOn (controllerStatus, channel), modulationController, value & 0x7F });
}

void MidiCntrState::injectPitchBendToHost (juce::uint8 channel, int value)
{
    if (channel > 16)
        return;

    addForHost (pitchBendMessage (channel, value));
}

void MidiCntrState::addForHost (const juce::MidiMessage& message)
{
    const juce::ScopedLock lock (hostBoundLock);
    auto age = MillisecondClock::now() - hostStampOrigin;

    // The origin of the stamps moves up to 500 ms before now: what is younger
    // keeps its place, what is older goes.
    if (age > hostStampLimitMs)
    {
        const auto shift = age - hostCopyLifetimeMs;
        keepHostMidiFrom (shift, shift);
        hostStampOrigin += shift;
        age = hostCopyLifetimeMs;
    }

    hostMidiOut.addEvent (message, (int) age);

    if (age > hostCopyLifetimeMs)
        keepHostMidiFrom (age - hostCopyLifetimeMs, 0);
}

// Copies into the spare half and swaps rather than clearing a range in place:
// a MidiBuffer shrinks its storage when a range goes, and the next appends
// (under the lock the audio thread waits on) would allocate it again.
void MidiCntrState::keepHostMidiFrom (juce::uint32 firstKeptStamp, juce::uint32 shift)
{
    const bool dropsNothing = hostMidiOut.isEmpty()
                           || (juce::uint32) juce::jmax (0, hostMidiOut.getFirstEventTime()) >= firstKeptStamp;

    if (dropsNothing && shift == 0)
        return;

    hostMidiSpare.clear();

    for (const auto metadata : hostMidiOut)
    {
        const auto stamp = (juce::uint32) juce::jmax (0, metadata.samplePosition);

        if (stamp >= firstKeptStamp)
            hostMidiSpare.addEvent (metadata.data, metadata.numBytes, (int) (stamp - shift));
    }

    hostMidiOut.swapWith (hostMidiSpare);
}

void MidiCntrState::takeHostBoundMidi (juce::MidiBuffer& dest, int numSamples)
{
    {
        const juce::ScopedLock lock (hostBoundLock);
        hostMidiOut.swapWith (hostMidiTaken);
    }

    spreadStampedMidi (hostMidiTaken, dest, numSamples);
    hostMidiTaken.clear();
}

void MidiCntrState::dropHostBoundMidi()
{
    const juce::ScopedLock lock (hostBoundLock);
    hostMidiOut.clear();
}
