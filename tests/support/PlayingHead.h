#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// A host transport that plays at 120 bpm from the song sample it is moved to
// (48 kHz: 24000 samples a quarter note).
struct PlayingHead : juce::AudioPlayHead
{
    juce::Optional<PositionInfo> getPosition() const override
    {
        PositionInfo info;
        info.setIsPlaying (true);
        info.setBpm (120.0);
        info.setPpqPosition ((double) samples / samplesPerQuarterNote);
        return info;
    }

    static constexpr double samplesPerQuarterNote = 24000.0;
    juce::int64 samples = 0;
};
