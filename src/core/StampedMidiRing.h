#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <juce_core/juce_core.h>

// Short MIDI messages with a millisecond stamp, handed from one writing thread
// to one reading thread with no lock and no wait on either side, in room fixed
// once: nothing is allocated.
//
// The writer never waits for the reader. When the reader falls a whole ring
// behind, each new message takes the place of the oldest; the reader skips
// what was overwritten, counts it as lost, and never hands over a message
// twice, out of order or overwritten. Each message is one atomic word, so a
// slot the writer fills while the reader reads it is read whole, old or new;
// which of the two shows in the count of messages the writer began (see take).
class StampedMidiRing
{
public:
    // Some two seconds of the most a MIDI cable carries (about a thousand
    // three-byte messages a second), four times the half second a block hands
    // the host. A power of two, so that the counts of messages map onto the
    // slots across their wrap.
    static constexpr int capacity = 2048;
    static constexpr int longestMessage = 3;

    struct Message
    {
        juce::uint32 stamp = 0;
        std::array<juce::uint8, longestMessage> bytes {};
        int size = 0;
    };

    using Messages = std::array<Message, capacity>;

    StampedMidiRing() noexcept;

    // The writer's side. Bytes beyond longestMessage are not kept.
    void write (const Message& message) noexcept;

    // Any thread: what was written so far is not handed over. The reader
    // skips it at its next take, and does not count it as lost.
    void discardWritten() noexcept;

    // The reader's side: what was written since its last take, oldest first.
    // Returns how many messages it put into `into`.
    int take (Messages& into) noexcept;

    // The messages overwritten before the reader came to them.
    std::uint64_t lost() const noexcept { return lostCount.load (std::memory_order_relaxed); }

private:
    static std::uint64_t pack (const Message& message) noexcept;
    static Message unpack (std::uint64_t word) noexcept;

    std::array<std::atomic<std::uint64_t>, capacity> slots;
    std::atomic<std::uint64_t> begun { 0 };          // changed by the writer only
    std::atomic<std::uint64_t> written { 0 };        // changed by the writer only
    std::atomic<std::uint64_t> discardBelow { 0 };   // grows only
    std::atomic<std::uint64_t> lostCount { 0 };      // changed by the reader only
    std::uint64_t nextToRead = 0;                    // the reader's
};
