#include "support/CountingAllocator.h"

#include <cstdlib>
#include <new>

namespace
{
    thread_local bool counting = false;
    thread_local long allocations = 0;

    void* allocate (std::size_t size)
    {
        if (counting)
            ++allocations;

        if (auto* memory = std::malloc (size != 0 ? size : 1))
            return memory;

        throw std::bad_alloc();
    }
}

// The program's own operator new and delete: the array and sized forms of
// the standard library come through these.
void* operator new (std::size_t size)                  { return allocate (size); }
void* operator new[] (std::size_t size)                { return allocate (size); }
void operator delete (void* memory) noexcept           { std::free (memory); }
void operator delete[] (void* memory) noexcept         { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept   { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }

ThreadAllocationCount::ThreadAllocationCount() noexcept
{
    allocations = 0;
    counting = true;
}

ThreadAllocationCount::~ThreadAllocationCount()
{
    counting = false;
}

long ThreadAllocationCount::count() const noexcept
{
    return allocations;
}
