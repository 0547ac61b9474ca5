#include "core/ClockGenerator.h"

#include <cmath>

namespace
{
    constexpr double clocksPerQuarterNote = 24.0;
    constexpr double defaultTempo = 120.0;

    constexpr int lastSongPosition = 0x3FFF;   // 14 bits of sixteenths

    double roundHalfUp (double x) { return std::floor (x + 0.5); }

    // Sixteenths from the song's start, rounded up, as the instrument can hold
    // them: a play head before the start (count-in, pre-roll) stands at the
    // start, one past the 14 bits at the last sixteenth they hold.
    int songPositionOf (double sixteenths)
    {
        if (! (sixteenths > 0.0))
            return 0;

        return sixteenths < lastSongPosition ? (int) sixteenths : lastSongPosition;
    }

    // Where in the clock period a sample lies, for any song sample a double holds.
    juce::int64 clockPhaseOf (double songSample, juce::int64 samplesPerClock)
    {
        return std::isfinite (songSample) ? (juce::int64) std::fmod (songSample, (double) samplesPerClock) : 0;
    }
}

void ClockGenerator::follow (const juce::AudioPlayHead::CurrentPositionInfo& position, double sampleRate, int numSamples,
                             juce::MidiBuffer& out)
{
    // A tempo of 0 (or none at all) would make the clock period endless; the framework's default stands in.
    const double bpm = position.bpm > 0.0 && std::isfinite (position.bpm) ? position.bpm : defaultTempo;
    const double quarterNotesPerSample = bpm / 60.0 / sampleRate;
    const double pos = position.ppqPosition;

    // A position that is no number tells nothing: the follower waits for the next.
    if (! std::isfinite (pos))
        return;

    const double tolerance = jumpTolerance * sampleRate * quarterNotesPerSample;
    const bool jumped = pos < lastClockPosition - tolerance || pos > lastClockPosition + tolerance;

    // The song position and the resume point: the next sixteenth at or after the
    // position. Before the start the instrument waits at the start, and play
    // continues from there when the play head reaches it.
    const double nextSixteenth = std::ceil (4.0 * pos);
    const double nextResumePosition = juce::jmax (0.0, nextSixteenth / 4.0);
    const int sixteenths = songPositionOf (nextSixteenth);
    songPositionMessage = juce::MidiMessage (0xF2, sixteenths & 0x7F, (sixteenths >> 7) & 0x7F);

    if (! (position.isPlaying || position.isRecording))
    {
        if (running || jumped)
        {
            out.addEvent (stopMessage, 0);
            out.addEvent (songPositionMessage, 0);
        }

        lastClockPosition = pos;
        pending = continuePending;
        running = false;
        return;
    }

    if (running)
    {
        if (jumped)
        {
            resumePosition = nextResumePosition;

            if (pending == 0)
                out.addEvent (stopMessage, 0);

            out.addEvent (songPositionMessage, 0);
            pending = continuePending;
        }
    }
    else
    {
        resumePosition = nextResumePosition;

        if (jumped)
            out.addEvent (songPositionMessage, 0);
    }

    // Never 0, and held by an integer at the slowest tempo a host can report.
    constexpr double longestClockPeriod = 1.0e15;
    const auto samplesPerClock = (juce::int64) juce::jlimit (1.0, longestClockPeriod,
                                                             std::nearbyint (60.0 * sampleRate / (bpm * clocksPerQuarterNote)));
    const auto blockStart = clockPhaseOf (roundHalfUp (60.0 / bpm * pos * sampleRate), samplesPerClock);
    const bool loopsAhead = position.isLooping && position.ppqLoopStart != position.ppqLoopEnd;

    // Continue and the loop's stop wait for the first sample that reaches them;
    // once neither is waiting, the samples left need no look.
    const auto watching = [&] { return (pending & continuePending) != 0 || (loopsAhead && (pending & loopStopSent) == 0); };

    for (int i = 0; i < numSamples && watching(); ++i)
    {
        const double p = pos + i * quarterNotesPerSample;

        if (p >= resumePosition)
        {
            if ((pending & continuePending) != 0)
            {
                out.addEvent (continueMessage, i);
                pending &= (juce::uint8) ~continuePending;
            }

            if (loopsAhead && (pending & loopStopSent) == 0)
            {
                const double samplesToLoopEnd = roundHalfUp (60.0 / bpm * std::abs (position.ppqLoopEnd - p) * sampleRate);

                if ((double) samplesPerClock >= samplesToLoopEnd)
                {
                    out.addEvent (stopMessage, i);
                    pending |= loopStopSent;
                }
            }
        }
    }

    if (numSamples > 0)
        lastClockPosition = pos + (numSamples - 1) * quarterNotesPerSample;

    // The ticks fall where the song's sample count is a multiple of the clock
    // period; added after the transport, a tick sharing a sample follows it.
    if (clockOn)
        for (auto i = (samplesPerClock - blockStart % samplesPerClock) % samplesPerClock; i < numSamples; i += samplesPerClock)
            out.addEvent (clockMessage, (int) i);

    running = true;
}
