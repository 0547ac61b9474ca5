#pragma once

#include <mutex>
#include <juce_audio_basics/juce_audio_basics.h>

#include "core/HostMidiSpread.h"

// What the instrument plays for the host, and what the on-screen wheels copy
// to it: channel messages stamped with the millisecond counter as they come,
// taken by the host's audio thread with every block.
//
// The audio thread takes them without a lock, so that it never waits on the
// threads that add them: a burst larger than the ring loses its oldest
// messages, counted, rather than hold either side. The threads that add (the
// instrument's input and the message thread) take turns at the ring's one
// writing end, by a lock the audio thread never takes.
//
// A block hands the host only what is at most 500 ms older than the newest
// message it takes: what a block coming late would bring was played too long
// ago to matter.
class HostBoundMidi
{
public:
    HostBoundMidi() = default;

    // Any thread but the audio thread's. Only the message's own status and
    // data bytes are kept.
    void add (const juce::MidiMessage& message);

    // The audio thread's: moves what waits into `dest`, spread over a block
    // of numSamples samples. Allocates nothing.
    void takeInto (juce::MidiBuffer& dest, int numSamples);

    // The audio thread's part before the spread: what waits, as it came. It
    // stays until the next take.
    StampedRun takeStamped() noexcept;

    // Any thread, without a lock: what waits now is dropped at the next take.
    void clear() noexcept { ring.discardWritten(); }

    // Messages dropped because the ring was full.
    std::uint64_t lost() const noexcept { return ring.lost(); }

    static constexpr juce::uint32 lifetimeMs = 500;

private:
    std::mutex writers;
    juce::uint32 lastStamp = 0;   // guarded by writers
    StampedMidiRing ring;
    StampedMidiRing::Messages taken;   // the audio thread's

    JUCE_DECLARE_NON_COPYABLE (HostBoundMidi)
};
