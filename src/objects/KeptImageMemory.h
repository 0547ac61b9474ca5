#pragma once

#include <cstddef>

// Memory of released bank images, kept for the next images this process
// loads. An instance's images are a few megabytes filled at once from the
// bank data files; fresh memory for them costs a page fault for every page,
// which costs far more than reading the files, while memory that an instance
// has just released is already mapped. Hosts create instances one after the
// other when they scan plug-ins or reload a project, so the images of the
// last few instances are kept (the blocks released last); the rest goes back
// to the system, and all of it when the process ends or unloads the plug-in.
namespace KeptImageMemory
{
    // Blocks smaller than this are not worth keeping.
    constexpr size_t smallestKeptBlock = (size_t) 256 << 10;

    // The images of four instances (three banks each).
    constexpr int keptBlockLimit = 12;

    // The smallest kept block of at least `wanted` bytes, taken out of the
    // keeping, with its size in `capacity`; null when none is that large.
    // Of blocks of one size (a project's instances closed together) the one
    // released last: its bytes are the likeliest to be in the processor's
    // caches still, and one instance after another then reuses the same few.
    void* take (size_t wanted, size_t& capacity) noexcept;

    // Keeps a block from std::malloc or take() for a later take(), or frees it.
    // When the keeping is full, the block released longest ago is freed.
    void keepOrFree (void* block, size_t capacity) noexcept;
}
