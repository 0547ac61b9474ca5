#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// How many of a block's events are on the channel (1..16).
inline long eventsOnChannel (const juce::MidiBuffer& block, int channel)
{
    long count = 0;

    for (const auto metadata : block)
        if (metadata.getMessage().getChannel() == channel)
            ++count;

    return count;
}
