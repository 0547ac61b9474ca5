#include "support/ThreadActivityCount.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <pthread.h>
#include <unistd.h>

// The framework's own containers take their memory from malloc and realloc,
// not from operator new, so on glibc those are counted too. A sanitizer
// brings its own allocator and its own operator new: there its hooks count.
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

#if ZT6_SANITIZED_ALLOCATOR
 #include <sanitizer/allocator_interface.h>
#endif

namespace
{
    thread_local bool counting = false;
    thread_local long allocationsCounted = 0, writesCounted = 0, locksCounted = 0;

    // The mutexes locked, in order, as far as there is room.
    constexpr long lockedKept = 1024;
    thread_local const void* locked[lockedKept];

    void noteAllocation() noexcept
    {
        if (counting)
            ++allocationsCounted;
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

#if ZT6_SANITIZED_ALLOCATOR
namespace
{
    void allocationHook (const volatile void*, std::size_t) { noteAllocation(); }
    void releaseHook (const volatile void*) {}

    // The sanitizer takes hooks only in pairs.
    const bool hooked = __sanitizer_install_malloc_and_free_hooks (allocationHook, releaseHook) != 0;
}
#else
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

// A program linked with --wrap for these calls passes them here first; in any
// other the real ones stay unresolved (weak) and these are never called.
extern "C"
{
    int __real_pthread_mutex_lock (pthread_mutex_t*) __attribute__ ((weak));
    ssize_t __real_write (int, const void*, std::size_t) __attribute__ ((weak));

    int __wrap_pthread_mutex_lock (pthread_mutex_t* mutex)
    {
        if (counting)
        {
            if (locksCounted < lockedKept)
                locked[locksCounted] = mutex;

            ++locksCounted;
        }

        return __real_pthread_mutex_lock (mutex);
    }

    ssize_t __wrap_write (int file, const void* bytes, std::size_t size)
    {
        if (counting)
            ++writesCounted;

        return __real_write (file, bytes, size);
    }
}

bool ThreadActivityCount::countsAllocations() noexcept
{
   #if ZT6_SANITIZED_ALLOCATOR
    return hooked;
   #else
    return true;
   #endif
}

bool ThreadActivityCount::countsLocksAndWrites() noexcept
{
    return __real_pthread_mutex_lock != nullptr && __real_write != nullptr;
}

ThreadActivityCount::ThreadActivityCount() noexcept
{
    allocationsCounted = writesCounted = locksCounted = 0;
    counting = true;
}

ThreadActivityCount::~ThreadActivityCount()
{
    counting = false;
}

long ThreadActivityCount::allocations() const noexcept { return allocationsCounted; }
long ThreadActivityCount::writes() const noexcept      { return writesCounted; }
long ThreadActivityCount::locks() const noexcept       { return locksCounted; }

std::vector<const void*> ThreadActivityCount::mutexesLocked() const
{
    std::vector<const void*> mutexes;

    for (long i = 0; i < std::min (locksCounted, lockedKept); ++i)
        if (std::find (mutexes.begin(), mutexes.end(), locked[i]) == mutexes.end())
            mutexes.push_back (locked[i]);

    return mutexes;
}

long ThreadActivityCount::locksOf (const std::vector<const void*>& mutexes) const noexcept
{
    long count = 0;

    for (long i = 0; i < std::min (locksCounted, lockedKept); ++i)
        if (std::find (mutexes.begin(), mutexes.end(), locked[i]) != mutexes.end())
            ++count;

    return count;
}
