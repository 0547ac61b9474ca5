#include "support/CountingAllocator.h"

#include <cstdlib>
#include <new>

// The framework's own containers take their memory from malloc and realloc,
// not from operator new, so on glibc those are counted too. A sanitizer
// brings its own allocator and its own operator new: there nothing is
// replaced and nothing counted.
#if defined (__has_feature)
 #if __has_feature (address_sanitizer) || __has_feature (thread_sanitizer)
  #define ZT6_SANITIZED_ALLOCATOR 1
 #endif
#endif
#if defined (__SANITIZE_ADDRESS__) || defined (__SANITIZE_THREAD__)
 #define ZT6_SANITIZED_ALLOCATOR 1
#endif
#if defined (__GLIBC__) && ! defined (ZT6_SANITIZED_ALLOCATOR)
 #define ZT6_COUNTS_MALLOC 1
#endif

namespace
{
    thread_local bool counting = false;
    thread_local long allocations = 0;

    void noteAllocation() noexcept
    {
        if (counting)
            ++allocations;
    }
}

#if ZT6_COUNTS_MALLOC
extern "C"
{
    void* __libc_malloc (std::size_t);
    void* __libc_calloc (std::size_t, std::size_t);
    void* __libc_realloc (void*, std::size_t);

    void* malloc (std::size_t size)                     { noteAllocation(); return __libc_malloc (size); }
    void* calloc (std::size_t count, std::size_t size)  { noteAllocation(); return __libc_calloc (count, size); }
    void* realloc (void* memory, std::size_t size)      { noteAllocation(); return __libc_realloc (memory, size); }
}
#endif

#if ! ZT6_SANITIZED_ALLOCATOR
namespace
{
    void* allocate (std::size_t size)
    {
       #if ZT6_COUNTS_MALLOC
        auto* memory = __libc_malloc (size != 0 ? size : 1);
       #else
        auto* memory = std::malloc (size != 0 ? size : 1);
       #endif
        noteAllocation();

        if (memory == nullptr)
            throw std::bad_alloc();

        return memory;
    }
}

// The program's own operator new and delete: the array, sized and nothrow
// forms of the standard library come through these.
void* operator new (std::size_t size)                       { return allocate (size); }
void* operator new[] (std::size_t size)                     { return allocate (size); }
void operator delete (void* memory) noexcept                { std::free (memory); }
void operator delete[] (void* memory) noexcept              { std::free (memory); }
void operator delete (void* memory, std::size_t) noexcept   { std::free (memory); }
void operator delete[] (void* memory, std::size_t) noexcept { std::free (memory); }
#endif

bool ThreadAllocationCount::isAvailable() noexcept
{
   #if ZT6_SANITIZED_ALLOCATOR
    return false;
   #else
    return true;
   #endif
}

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
