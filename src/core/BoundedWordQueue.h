#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <juce_core/juce_core.h>

// A word queued as it is: it fits the 32 bits a slot keeps of it.
template <typename Word>
struct WordAsItIs
{
    static std::uint32_t pack (Word word) noexcept            { return (std::uint32_t) word; }
    static Word unpack (std::uint32_t packed) noexcept        { return (Word) (std::int32_t) packed; }
};

// A queue of event words with a fixed capacity, allocated once, that any
// thread appends to without waiting, without a lock and without allocating:
// the audio thread appends. One reader at a time takes the words out (the
// owner's lock keeps readers apart; no writer takes it). The editor drains it
// when its window is open; while it is closed nothing does, so past the
// capacity the oldest words give way.
//
// Each slot holds a word's 32 bits (Packing makes them of a wider word) and
// the low 32 bits of the position it was written at, in one atomic: a writer
// claims a position, then stores the word with its position at once, and the
// reader takes a slot only when it holds the position it looks for. A slot
// still holding an older position waits for its writer; one holding a newer
// position lost its word to a writer a whole lap ahead.
template <typename Word, typename Packing = WordAsItIs<Word>>
class BoundedWordQueue
{
public:
    // The capacity is rounded up to a power of two.
    explicit BoundedWordQueue (int capacityToUse)
        : capacity ((std::uint64_t) juce::nextPowerOfTwo (juce::jmax (2, capacityToUse))),
          slots (new std::atomic<std::uint64_t>[(size_t) capacity])
    {
        // Each slot starts a lap behind its first position: free, holding nothing.
        for (std::uint64_t i = 0; i < capacity; ++i)
            slots[(size_t) i].store (slotEntry (i - capacity, 0), std::memory_order_relaxed);
    }

    // Any thread; wait-free but for writers that meet in one slot a lap apart.
    void push (Word word) noexcept
    {
        const auto position = written.fetch_add (1, std::memory_order_relaxed);
        auto& slot = slots[(size_t) (position & (capacity - 1))];
        const auto entry = slotEntry (position, Packing::pack (word));

        // A writer held up for a whole lap leaves the newer word in its slot.
        for (auto held = slot.load (std::memory_order_relaxed); isBefore (stampOf (held), (std::uint32_t) position);)
            if (slot.compare_exchange_weak (held, entry, std::memory_order_release, std::memory_order_relaxed))
                break;
    }

    // One reader at a time: appends every word queued, oldest first, to `dest`.
    // A word whose writer has claimed its place but not yet stored it stays,
    // with those after it, for the next call. Allocates nothing when `dest` has
    // room for the capacity.
    void moveAllInto (juce::Array<Word>& dest)
    {
        const auto end = written.load (std::memory_order_acquire);
        auto position = juce::jmax (read.load (std::memory_order_relaxed), end > capacity ? end - capacity : 0);

        while (position != end)
        {
            const auto entry = slots[(size_t) (position & (capacity - 1))].load (std::memory_order_acquire);
            const auto stamp = stampOf (entry);

            if (stamp == (std::uint32_t) position)
                dest.add (Packing::unpack ((std::uint32_t) entry));
            else if (isBefore (stamp, (std::uint32_t) position))
                break;

            ++position;
        }

        read.store (position, std::memory_order_relaxed);
    }

    // Every queued word, oldest first; the queue is left empty. One reader at a time.
    juce::Array<Word> takeAll()
    {
        juce::Array<Word> taken;
        taken.ensureStorageAllocated (size());
        moveAllInto (taken);
        return taken;
    }

    // The words queued and not yet taken, at most the capacity.
    int size() const noexcept
    {
        const auto end = written.load (std::memory_order_acquire);
        return (int) juce::jmin (capacity, end - juce::jmin (end, read.load (std::memory_order_relaxed)));
    }

    int getCapacity() const noexcept { return (int) capacity; }

private:
    static std::uint64_t slotEntry (std::uint64_t position, std::uint32_t packed) noexcept
    {
        return (std::uint64_t) (std::uint32_t) position << 32 | packed;
    }

    static std::uint32_t stampOf (std::uint64_t entry) noexcept { return (std::uint32_t) (entry >> 32); }

    // Whether position stamp a came before b, across the stamps' wrap.
    static bool isBefore (std::uint32_t a, std::uint32_t b) noexcept { return (std::int32_t) (a - b) < 0; }

    const std::uint64_t capacity;
    std::unique_ptr<std::atomic<std::uint64_t>[]> slots;
    alignas (64) std::atomic<std::uint64_t> written { 0 };
    alignas (64) std::atomic<std::uint64_t> read { 0 };   // the reader's: where the next take starts

    JUCE_DECLARE_NON_COPYABLE (BoundedWordQueue)
};
