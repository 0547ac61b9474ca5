#include "core/HostBoundMidi.h"
#include "core/MillisecondClock.h"

// The stamp is read under the lock, so that the messages of both threads go
// into the ring in the order of their stamps. After a pause longer than the
// lifetime all that waits is too old: it goes, so that what the ring holds
// spans minutes at most, far less than the 49 days after which the counter
// comes round to the same stamps again.
void HostBoundMidi::add (const juce::MidiMessage& message)
{
    if (message.getRawDataSize() < 1)
        return;

    const auto* bytes = message.getRawData();
    const int size = juce::jmin (message.getRawDataSize(), juce::MidiMessage::getMessageLengthFromFirstByte (bytes[0]),
                                 StampedMidiRing::longestMessage);

    StampedMidiRing::Message stamped;
    std::copy (bytes, bytes + size, stamped.bytes.begin());
    stamped.size = size;

    const std::lock_guard<std::mutex> turn (writers);
    stamped.stamp = MillisecondClock::now();

    if (stamped.stamp - lastStamp > lifetimeMs)
        ring.discardWritten();

    lastStamp = stamped.stamp;
    ring.write (stamped);
}

// The stamps grow, across the counter's wrap as well: those within the
// lifetime of the newest are the last ones.
StampedRun HostBoundMidi::takeStamped() noexcept
{
    const int count = ring.take (taken);

    if (count == 0)
        return {};

    const auto newest = taken[(size_t) count - 1].stamp;
    int first = 0;

    while (newest - taken[(size_t) first].stamp > lifetimeMs)
        ++first;

    return { &taken[(size_t) first], count - first };
}

void HostBoundMidi::takeInto (juce::MidiBuffer& dest, int numSamples)
{
    spreadStampedMidi (takeStamped(), dest, numSamples);
}
