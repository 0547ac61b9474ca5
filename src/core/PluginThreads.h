#pragma once

#include <juce_core/juce_core.h>

// The threads that run the plug-in's own work: its MIDI output sender for its
// whole life, and a MIDI input's thread while it hands the plug-in a message.
// None of them is a thread the host gave the plug-in, whatever it is built on
// (the sender is a plain thread, not one of the framework's), so a report to
// the host made on one must wait for the host's thread.
//
// Asking allocates nothing and takes no lock: the host's audio thread asks.
class PluginThreads
{
public:
    // Counts the calling thread as one of the plug-in's while it lives.
    class Scope
    {
    public:
        Scope() noexcept;
        ~Scope();

    private:
        int slot = -1;   // -1: the thread was counted already, or there was no room

        JUCE_DECLARE_NON_COPYABLE (Scope)
    };

    static bool isCurrentThreadOne() noexcept;

    // Whether the calling thread is the framework's message thread, asked
    // without the lock the framework's own question takes.
    static bool isMessageThread() noexcept;

    // Far more than the plug-in's threads of every instance a process holds at once.
    static constexpr int capacity = 256;
};
