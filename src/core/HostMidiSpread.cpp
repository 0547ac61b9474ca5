/*
 * Places stamped messages into a sample block in proportion to their offsets from the first stamp.
 */
#include "core/HostMidiSpread.h"

#include <cmath>

void spreadStampedMidi (StampedRun run, juce::MidiBuffer& dest, int numSamples)
{
    if (run.count == 0 || numSamples <= 0)
        return;

    const auto t0 = run.first->stamp;
    const auto span = (double) (juce::uint32) (run.end()[-1].stamp - t0);
    // Span + 1 keeps the last message inside the block: stamps 0 and 9 over 100 samples land at 0
    // and 90.
    const double scale = numSamples / (span + 1.0);

    for (const auto& message : run)
    {
        const auto position = std::nearbyint ((double) (juce::uint32) (message.stamp - t0) * scale);
        dest.addEvent (message.bytes.data(), message.size, (int) juce::jlimit (0.0, (double) (numSamples - 1), position));
    }
}
