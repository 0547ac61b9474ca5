#pragma once

#include <juce_core/juce_core.h>

#if JUCE_MAC || JUCE_IOS
 #include <dispatch/dispatch.h>
#else
 #include <semaphore.h>
#endif

// Wakes a thread that sleeps on it, from any thread, the host's audio thread
// among them: a semaphore post takes no lock and allocates nothing (a
// condition variable's wake would take its mutex). Posts count: a thread
// that sleeps after one was made returns at once.
class WakeSignal
{
public:
    WakeSignal();
    ~WakeSignal();

    void post() noexcept;

    // Until posted, or for at most `milliseconds` when that is not negative;
    // the posts made meanwhile are all taken.
    void wait (int milliseconds);

private:
   #if JUCE_MAC || JUCE_IOS
    dispatch_semaphore_t semaphore;
   #else
    sem_t semaphore;
   #endif

    JUCE_DECLARE_NON_COPYABLE (WakeSignal)
};
