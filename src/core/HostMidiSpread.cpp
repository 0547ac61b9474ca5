#include "core/HostMidiSpread.h"

#include <cmath>

void spreadStampedMidi (const juce::MidiBuffer& stamped, juce::MidiBuffer& dest, int numSamples)
{
    if (stamped.isEmpty() || numSamples <= 0)
        return;

    const auto t0 = (double) stamped.getFirstEventTime();
    const auto t1 = (double) stamped.getLastEventTime();
    const double scale = numSamples / (t1 - t0 + 1.0);

    for (const auto metadata : stamped)
    {
        const auto position = std::nearbyint ((metadata.samplePosition - t0) * scale);
        dest.addEvent (metadata.data, metadata.numBytes, (int) juce::jlimit (0.0, (double) (numSamples - 1), position));
    }
}
