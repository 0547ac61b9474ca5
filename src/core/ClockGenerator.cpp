#include "core/ClockGenerator.h"

#include <cmath>

namespace
{
    constexpr double clocksPerQuarterNote = 24.0;
    constexpr double defaultTempo = 120.0;

    double roundHalfUp (double x) { return std::floor (x + 0.5); }
}

void ClockGenerator::follow (const juce::AudioPlayHead::CurrentPositionInfo& position, double sampleRate, int numSamples,
                             juce::MidiBuffer& out)
{
    // A tempo of 0 (or none at all) would make the clock period endless; the framework's default stands in.
    const double bpm = position.bpm > 0.0 && std::isfinite (position.bpm) ? position.bpm : defaultTempo;
    const double quarterNotesPerSample = bpm / 60.0 / sampleRate;
    const double pos = position.ppqPosition;
    const double tolerance = jumpTolerance * sampleRate * quarterNotesPerSample;
    const bool jumped = pos < lastClockPosition - tolerance || pos > lastClockPosition + tolerance;

    // The song position and the resume point: the next sixteenth at or after the position.
    const double nextSixteenth = std::ceil (4.0 * pos);
    const int sixteenths = (int) nextSixteenth;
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
            resumePosition = nextSixteenth / 4.0;

            if (pending == 0)
                out.addEvent (stopMessage, 0);

            out.addEvent (songPositionMessage, 0);
            pending = continuePending;
        }
    }
    else
    {
        resumePosition = nextSixteenth / 4.0;

        if (jumped)
            out.addEvent (songPositionMessage, 0);
    }

    const auto samplesPerClock = (juce::int64) juce::jmax (1.0, std::nearbyint (60.0 * sampleRate / (bpm * clocksPerQuarterNote)));
    const auto blockStart = (juce::int64) roundHalfUp (60.0 / bpm * pos * sampleRate);
    const bool loopsAhead = position.isLooping && position.ppqLoopStart != position.ppqLoopEnd;

    for (int i = 0; i < numSamples; ++i)
    {
        const double p = pos + i * quarterNotesPerSample;
        lastClockPosition = p;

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

        if (clockOn && (i + blockStart) % samplesPerClock == 0)
            out.addEvent (clockMessage, i);
    }

    running = true;
}
