#include "core/PluginThreads.h"

#include <array>
#include <atomic>

namespace
{
    using ThreadID = juce::Thread::ThreadID;

    // Each slot holds a counted thread or none; a thread takes a free slot by
    // exchange and frees it at the end of its scope.
    std::array<std::atomic<ThreadID>, PluginThreads::capacity> countedThreads {};

    int slotOf (ThreadID thread) noexcept
    {
        for (int slot = 0; slot < PluginThreads::capacity; ++slot)
            if (countedThreads[(size_t) slot].load (std::memory_order_acquire) == thread)
                return slot;

        return -1;
    }
}

PluginThreads::Scope::Scope() noexcept
{
    const auto thread = juce::Thread::getCurrentThreadId();

    if (slotOf (thread) >= 0)
        return;

    for (int free = 0; free < capacity; ++free)
    {
        ThreadID none = nullptr;

        if (countedThreads[(size_t) free].compare_exchange_strong (none, thread, std::memory_order_acq_rel))
        {
            slot = free;
            return;
        }
    }

    // Only a process running hundreds of the plug-in's threads at once gets here.
    jassertfalse;
}

PluginThreads::Scope::~Scope()
{
    if (slot >= 0)
        countedThreads[(size_t) slot].store (nullptr, std::memory_order_release);
}

bool PluginThreads::isCurrentThreadOne() noexcept
{
    return slotOf (juce::Thread::getCurrentThreadId()) >= 0;
}
