#include "core/PluginThreads.h"

#include <array>
#include <atomic>
#include <juce_events/juce_events.h>

namespace
{
    using ThreadID = juce::Thread::ThreadID;

    // Each slot holds a counted thread or none; a thread takes the first free
    // slot by exchange and frees it at the end of its scope. Slots from
    // slotsEverUsed on have never held a thread, so a look stops there: a
    // process runs a few of the plug-in's threads at once, and a MIDI input's
    // thread looks at every message.
    std::array<std::atomic<ThreadID>, PluginThreads::capacity> countedThreads {};
    std::atomic<int> slotsEverUsed { 0 };

    int slotOf (ThreadID thread) noexcept
    {
        const int used = slotsEverUsed.load (std::memory_order_acquire);

        for (int slot = 0; slot < used; ++slot)
            if (countedThreads[(size_t) slot].load (std::memory_order_acquire) == thread)
                return slot;

        return -1;
    }

    void markUsed (int slot) noexcept
    {
        int used = slotsEverUsed.load (std::memory_order_acquire);

        while (used <= slot && ! slotsEverUsed.compare_exchange_weak (used, slot + 1, std::memory_order_acq_rel))
        {
        }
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
            markUsed (free);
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

bool PluginThreads::isMessageThread() noexcept
{
    auto* messageManager = juce::MessageManager::getInstanceWithoutCreating();
    return messageManager != nullptr && messageManager->getCurrentMessageThread() == juce::Thread::getCurrentThreadId();
}

bool PluginThreads::isCurrentThreadOne() noexcept
{
    return slotOf (juce::Thread::getCurrentThreadId()) >= 0;
}
