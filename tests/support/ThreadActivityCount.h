#pragma once

#include <vector>

// Counts what the thread that holds it does, while it lives, of what a
// real-time thread must not: heap allocations, locks taken and system writes
// (a message posted to the message thread locks its queue and writes to its
// socket). What other threads do, and this thread outside its life, is not
// counted. Allocations are counted by the test program's own allocator, or
// the sanitizer's hooks; locks and writes where the program is linked to
// pass them here (see tests/CMakeLists.txt).
class ThreadActivityCount
{
public:
    ThreadActivityCount() noexcept;
    ~ThreadActivityCount();

    long allocations() const noexcept;
    long writes() const noexcept;
    long locks() const noexcept;

    // The mutexes locked so far, each once (a juce::CriticalSection holds
    // nothing but its mutex); allocates. Only as many locks as make a few
    // passes of automation are kept for these two.
    std::vector<const void*> mutexesLocked() const;

    // The locks taken of any of these mutexes.
    long locksOf (const std::vector<const void*>& mutexes) const noexcept;

    static bool countsAllocations() noexcept;
    static bool countsLocksAndWrites() noexcept;

    ThreadActivityCount (const ThreadActivityCount&) = delete;
    ThreadActivityCount& operator= (const ThreadActivityCount&) = delete;
};
