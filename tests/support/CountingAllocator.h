#pragma once

// Counts the heap allocations made on the thread that holds it, while it
// lives. The test program's global operator new counts for it; allocations
// on other threads, and on this thread outside its life, are not counted.
class ThreadAllocationCount
{
public:
    ThreadAllocationCount() noexcept;
    ~ThreadAllocationCount();

    long count() const noexcept;

    // False under a sanitizer, whose allocator is not replaced.
    static bool isAvailable() noexcept;

    ThreadAllocationCount (const ThreadAllocationCount&) = delete;
    ThreadAllocationCount& operator= (const ThreadAllocationCount&) = delete;
};
