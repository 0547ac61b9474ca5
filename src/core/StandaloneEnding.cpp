#include "core/StandaloneEnding.h"

#include <atomic>
#include <bitset>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

#include <juce_events/juce_events.h>

namespace
{
    constexpr int endingSignals[] { SIGTERM, SIGHUP, SIGINT };

    // Each thread of the process may take a signal, two at the same moment:
    // one of them is the first.
    std::atomic<int> firstSignal { 0 };
    static_assert (std::atomic<int>::is_always_lock_free, "read and written in signal handlers");
    int wakeWriter = -1;
    unsigned graceForEnding = StandaloneEnding::graceSeconds;

    // What the first signal would have done had nothing caught it. Only calls
    // that are safe in a signal handler.
    void endNow()
    {
        const int first = firstSignal.load();
        const int signal = first != 0 ? first : SIGTERM;

        struct sigaction byDefault {};
        byDefault.sa_handler = SIG_DFL;
        sigemptyset (&byDefault.sa_mask);
        sigaction (signal, &byDefault, nullptr);

        // The handler runs with the ending signals held back: let this one through.
        sigset_t only;
        sigemptyset (&only);
        sigaddset (&only, signal);
        sigprocmask (SIG_UNBLOCK, &only, nullptr);
        raise (signal);
        _exit (128 + signal);
    }

    void onEndingSignal (int signal)
    {
        if (int none = 0; ! firstSignal.compare_exchange_strong (none, signal))
            endNow();

        // The code the signal interrupted may be about to read errno.
        const int interruptedErrno = errno;
        alarm (graceForEnding);
        const char wake = 1;
        [[maybe_unused]] const auto written = ::write (wakeWriter, &wake, 1);
        errno = interruptedErrno;
    }

    void onGraceOver (int)
    {
        endNow();
    }

    bool isIgnored (int signal)
    {
        struct sigaction current {};
        return sigaction (signal, nullptr, &current) == 0 && (current.sa_flags & SA_SIGINFO) == 0
            && current.sa_handler == SIG_IGN;
    }

    // The framework's message loop takes SIGINT for itself as it starts, in a
    // Standalone before any code of the plug-in runs: what the program was
    // started with is read as its code is loaded.
    const std::bitset<NSIG> ignoredAtStart = []
    {
        std::bitset<NSIG> ignored;

        for (const int signal : endingSignals)
            ignored[(size_t) signal] = isIgnored (signal);

        return ignored;
    }();
}

void StandaloneEnding::catchEndingSignals (int wakeDescriptor, unsigned grace)
{
    wakeWriter = wakeDescriptor;
    graceForEnding = grace;

    struct sigaction action {};
    sigemptyset (&action.sa_mask);

    for (const int signal : endingSignals)
        sigaddset (&action.sa_mask, signal);

    action.sa_flags = SA_RESTART;
    action.sa_handler = onEndingSignal;

    // A signal the program was started with ignored (nohup's SIGHUP, SIGINT
    // in a background job) is the user's word that it must not end it.
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset (&ignore.sa_mask);

    for (const int signal : endingSignals)
        sigaction (signal, ignoredAtStart[(size_t) signal] || isIgnored (signal) ? &ignore : &action, nullptr);

    action.sa_handler = onGraceOver;
    sigaction (SIGALRM, &action, nullptr);
}

void StandaloneEnding::endOnSignalsAsOnClose()
{
#if JUCE_LINUX || JUCE_BSD
    static bool caught = false;

    if (caught)
        return;

    int wake[2];

    if (::pipe2 (wake, O_CLOEXEC | O_NONBLOCK) != 0)
        return;

    caught = true;

    // The window's close saves the plug-in's state and quits: the application's
    // answer to a quit the system asks for does both, and first dismisses any
    // dialog that holds the window.
    juce::LinuxEventLoop::registerFdCallback (wake[0], [] (int descriptor)
    {
        char drained[16];

        while (::read (descriptor, drained, sizeof drained) > 0) {}

        if (auto* application = juce::JUCEApplicationBase::getInstance())
            application->systemRequestedQuit();
    });

    catchEndingSignals (wake[1], graceSeconds);
#endif
}
