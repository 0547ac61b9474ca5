/*
 * Keeps up to keptBlockLimit released blocks in one process-wide store behind a mutex, created on
 * first use. take removes the smallest block that fits, and keepOrFree appends a block at the
 * back. The array therefore stays ordered from the oldest release to the newest, and both eviction
 * and take's tie rule depend on that order. Once the store is destroyed at exit, keepingClosed
 * makes both calls go around it.
 */
#include "objects/KeptImageMemory.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdlib>
#include <mutex>

namespace
{
    struct Block
    {
        void* bytes;
        size_t capacity;
    };

    // Set once the keeping is gone at the process's end: stores destroyed
    // after it then free their images at once. Trivially destructible, so it
    // can still be read then.
    std::atomic<bool> keepingClosed { false };

    struct Keeping
    {
        ~Keeping()
        {
            // The flag is set before any block is freed, so a take or keepOrFree that runs
            // afterwards never reaches the destroyed store.
            keepingClosed = true;

            for (int i = 0; i < count; ++i)
                std::free (blocks[(size_t) i].bytes);
        }

        std::mutex lock;
        std::array<Block, (size_t) KeptImageMemory::keptBlockLimit> blocks {};   // released longest ago first
        int count = 0;
    };

    Keeping& keeping()
    {
        static Keeping instance;
        return instance;
    }
}

namespace KeptImageMemory
{
    void* take (size_t wanted, size_t& capacity) noexcept
    {
        if (keepingClosed)
            return nullptr;

        auto& kept = keeping();
        std::lock_guard<std::mutex> guard (kept.lock);
        const auto first = kept.blocks.begin();
        const auto last = first + kept.count;
        auto best = last;

        // The <= moves best on to later, newer blocks of equal size. With kept sizes 4, 3 and 3 MB
        // (oldest first) and 2 MB wanted, the third block is taken.
        for (auto it = first; it != last; ++it)
            if (it->capacity >= wanted && (best == last || it->capacity <= best->capacity))
                best = it;

        if (best == last)
            return nullptr;

        const Block taken = *best;
        // The later blocks shift down one place, so the array keeps its release order with no gap.
        std::move (best + 1, last, best);
        --kept.count;
        capacity = taken.capacity;
        return taken.bytes;
    }

    void keepOrFree (void* block, size_t capacity) noexcept
    {
        if (block == nullptr)
            return;

        // capacity must be the block's real size, because take later reports it to the caller as
        // usable.
        if (capacity < smallestKeptBlock || keepingClosed)
        {
            std::free (block);
            return;
        }

        auto& kept = keeping();
        std::lock_guard<std::mutex> guard (kept.lock);

        // When the store is full, the front (oldest) block is freed and the rest shift down, so
        // the new block goes in at the back as the newest.
        if (kept.count == keptBlockLimit)
        {
            std::free (kept.blocks.front().bytes);
            std::move (kept.blocks.begin() + 1, kept.blocks.end(), kept.blocks.begin());
            --kept.count;
        }

        kept.blocks[(size_t) kept.count++] = { block, capacity };
    }
}
