#include "core/StampedMidiRing.h"

#include <algorithm>

static_assert ((StampedMidiRing::capacity & (StampedMidiRing::capacity - 1)) == 0, "the capacity must be a power of two");
static_assert (std::atomic<std::uint64_t>::is_always_lock_free, "a message must be written without a lock");

namespace
{
    constexpr std::uint64_t ringSize = StampedMidiRing::capacity;
}

StampedMidiRing::StampedMidiRing() noexcept
{
    for (auto& slot : slots)
        slot.store (0, std::memory_order_relaxed);
}

// stamp in bits 0..31, the bytes in 32..55, the size in 56..63.
std::uint64_t StampedMidiRing::pack (const Message& message) noexcept
{
    const int size = std::clamp (message.size, 0, longestMessage);
    std::uint64_t word = message.stamp | ((std::uint64_t) size << 56);

    for (int i = 0; i < size; ++i)
        word |= (std::uint64_t) message.bytes[(size_t) i] << (32 + 8 * i);

    return word;
}

StampedMidiRing::Message StampedMidiRing::unpack (std::uint64_t word) noexcept
{
    Message message;
    message.stamp = (juce::uint32) word;
    message.size = (int) (word >> 56);

    for (int i = 0; i < message.size; ++i)
        message.bytes[(size_t) i] = (juce::uint8) (word >> (32 + 8 * i));

    return message;
}

// The writer counts a message as begun before it fills its slot, and as
// written once the slot is full: the fence keeps the first count ahead of the
// slot's new word for a reader that sees the word.
void StampedMidiRing::write (const Message& message) noexcept
{
    const auto index = written.load (std::memory_order_relaxed);
    begun.store (index + 1, std::memory_order_relaxed);
    std::atomic_thread_fence (std::memory_order_release);
    slots[index % ringSize].store (pack (message), std::memory_order_relaxed);
    written.store (index + 1, std::memory_order_release);
}

void StampedMidiRing::discardWritten() noexcept
{
    const auto upTo = written.load (std::memory_order_acquire);
    auto below = discardBelow.load (std::memory_order_relaxed);

    while (below < upTo && ! discardBelow.compare_exchange_weak (below, upTo, std::memory_order_release, std::memory_order_relaxed))
    {
    }
}

// Message i sits in slot i % capacity until the writer begins message
// i + capacity there. So a word read from the slot is message i's only while
// at most i + capacity messages have been begun, counted after the read: the
// fence keeps that count from being read before the word.
int StampedMidiRing::take (Messages& into) noexcept
{
    const auto end = written.load (std::memory_order_acquire);
    auto next = std::max (nextToRead, discardBelow.load (std::memory_order_acquire));
    std::uint64_t lostNow = 0;
    int taken = 0;

    if (next < end && end - next > ringSize)
    {
        lostNow += end - ringSize - next;
        next = end - ringSize;
    }

    while (next < end)
    {
        const auto word = slots[next % ringSize].load (std::memory_order_relaxed);
        std::atomic_thread_fence (std::memory_order_acquire);
        const auto begunSince = begun.load (std::memory_order_relaxed);

        if (begunSince - next > ringSize)
        {
            const auto oldestWhole = begunSince - ringSize;
            lostNow += oldestWhole - next;
            next = oldestWhole;
            continue;
        }

        into[(size_t) taken++] = unpack (word);
        ++next;
    }

    nextToRead = next;

    if (lostNow > 0)
        lostCount.store (lostCount.load (std::memory_order_relaxed) + lostNow, std::memory_order_relaxed);

    return taken;
}
