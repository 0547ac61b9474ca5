/*
 * Implements WakeSignal on a dispatch semaphore on Apple platforms and a POSIX semaphore
 * elsewhere. post adds one count, and wait sleeps until a count is there or the time runs out.
 * When the wait ends by a post, wait takes every count left, so several posts made before one wake
 * end just one wait.
 */
#include "core/WakeSignal.h"

#include <cerrno>
#include <ctime>

#if JUCE_MAC || JUCE_IOS

WakeSignal::WakeSignal() : semaphore (dispatch_semaphore_create (0)) {}
WakeSignal::~WakeSignal() { dispatch_release (semaphore); }

void WakeSignal::post() noexcept { dispatch_semaphore_signal (semaphore); }

void WakeSignal::wait (int milliseconds)
{
    // A negative wait means no deadline; otherwise the deadline is counted in nanoseconds from
    // now, so 15 ms becomes 15,000,000.
    const auto until = milliseconds < 0 ? DISPATCH_TIME_FOREVER
                                        : dispatch_time (DISPATCH_TIME_NOW, (int64_t) milliseconds * 1000000);

    // Zero means a count was taken rather than the time running out, and only then are the rest
    // drained without waiting.
    if (dispatch_semaphore_wait (semaphore, until) == 0)
        while (dispatch_semaphore_wait (semaphore, DISPATCH_TIME_NOW) == 0) {}
}

#else

WakeSignal::WakeSignal()  { sem_init (&semaphore, 0, 0); }
WakeSignal::~WakeSignal() { sem_destroy (&semaphore); }

void WakeSignal::post() noexcept { sem_post (&semaphore); }

void WakeSignal::wait (int milliseconds)
{
    int waited = 0;

    if (milliseconds < 0)
    {
        // A signal can interrupt sem_wait, which then fails with EINTR, so the wait starts again.
        while ((waited = sem_wait (&semaphore)) != 0 && errno == EINTR) {}
    }
    else
    {
        // Measured on the monotonic clock: a change of the system's time moves no wait.
        timespec until {};
        clock_gettime (CLOCK_MONOTONIC, &until);
        // 1500 ms adds 1 second here and 500,000,000 ns below.
        until.tv_sec += milliseconds / 1000;
        until.tv_nsec += (long) (milliseconds % 1000) * 1000000L;

        // Nanoseconds must stay under one second, so any excess carries into the seconds.
        if (until.tv_nsec >= 1000000000L)
        {
            ++until.tv_sec;
            until.tv_nsec -= 1000000000L;
        }

        while ((waited = sem_clockwait (&semaphore, CLOCK_MONOTONIC, &until)) != 0 && errno == EINTR) {}
    }

    // A timeout took no count, so nothing is drained.
    if (waited == 0)
        while (sem_trywait (&semaphore) == 0) {}
}

#endif
