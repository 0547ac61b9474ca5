// What ends a Standalone that a signal asked to end, below its message loop,
// in a process of its own whose ending hangs: the first ending signal only
// asks (a byte on the wake pipe); a second one, or the grace running out,
// ends the process by the first signal.
#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <juce_core/juce_core.h>

#include "core/StandaloneEnding.h"

namespace
{
    // Bounds for a loaded machine, far past what each step takes.
    constexpr int stepDeadlineMs = 30000;

    // A process that catches the ending signals and whose ending never comes.
    // It may ignore some before it catches them, as a program started so
    // does, and raise one on itself once it catches them: it is ready once
    // that signal was taken.
    class HangingEnding
    {
    public:
        explicit HangingEnding (unsigned grace, std::initializer_list<int> ignored = {}, int raised = 0)
        {
            int ready[2];

            if (::pipe (wake) != 0 || ::pipe (ready) != 0)
                return;

            ::fcntl (wake[1], F_SETFL, O_NONBLOCK);
            pid = ::fork();

            if (pid == 0)
            {
                for (const int signal : ignored)
                    std::signal (signal, SIG_IGN);

                StandaloneEnding::catchEndingSignals (wake[1], grace);

                if (raised != 0)
                    ::raise (raised);

                const char caught = 1;
                [[maybe_unused]] const auto told = ::write (ready[1], &caught, 1);

                for (;;)
                    ::pause();
            }

            ::close (ready[1]);
            isReady = pid > 0 && byteArrives (ready[0]);
            ::close (ready[0]);
        }

        ~HangingEnding()
        {
            if (pid > 0 && ! ended)
            {
                ::kill (pid, SIGKILL);
                ::waitpid (pid, nullptr, 0);
            }

            ::close (wake[0]);
            ::close (wake[1]);
        }

        bool ready() const { return isReady; }

        void signal (int number) const { ::kill (pid, number); }

        // The ending was asked for: within the wait, or already.
        bool asked (int waitMs = stepDeadlineMs) const { return byteArrives (wake[0], waitMs); }

        // Waits for the process to end: the signal that ended it, 0 for
        // anything else, -1 while it runs past the wait.
        int endingSignal (int waitMs)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) waitMs;
            int status = 0;

            while (::waitpid (pid, &status, WNOHANG) != pid)
            {
                if (juce::Time::getMillisecondCounter() >= deadline)
                    return -1;

                juce::Thread::sleep (10);
            }

            ended = true;
            return WIFSIGNALED (status) ? WTERMSIG (status) : 0;
        }

    private:
        static bool byteArrives (int descriptor, int waitMs = stepDeadlineMs)
        {
            pollfd readable { descriptor, POLLIN, 0 };
            char byte = 0;
            return ::poll (&readable, 1, waitMs) == 1 && ::read (descriptor, &byte, 1) == 1;
        }

        int wake[2] { -1, -1 };
        pid_t pid = -1;
        bool isReady = false;
        bool ended = false;
    };
}

TEST (EndingSignals, AnEndingThatHangsEndsByTheSignalOnceItsGraceIsOver)
{
    constexpr unsigned grace = 1;

    for (const int signal : { SIGTERM, SIGHUP, SIGINT })
    {
        HangingEnding process (grace);
        ASSERT_TRUE (process.ready()) << signal;

        const auto sent = juce::Time::getMillisecondCounter();
        process.signal (signal);
        EXPECT_TRUE (process.asked()) << signal;

        EXPECT_EQ (process.endingSignal (stepDeadlineMs), signal);
        EXPECT_GE (juce::Time::getMillisecondCounter() - sent, grace * 1000 - 50) << "the ending had its grace first";
    }
}

TEST (EndingSignals, ASecondSignalEndsAtOnceByTheFirst)
{
    // A grace no wait below reaches: only the second signal can end it in time.
    constexpr unsigned grace = 600;

    for (const auto [first, second] : { std::pair { SIGHUP, SIGTERM }, std::pair { SIGTERM, SIGTERM }, std::pair { SIGINT, SIGINT } })
    {
        HangingEnding process (grace);
        ASSERT_TRUE (process.ready());

        process.signal (first);
        ASSERT_TRUE (process.asked()) << first;
        EXPECT_EQ (process.endingSignal (0), -1) << "the first only asks";

        process.signal (second);
        EXPECT_EQ (process.endingSignal (stepDeadlineMs), first) << first << " then " << second;
    }
}

// nohup starts a program with SIGHUP ignored, a shell a background job with
// SIGINT ignored: such a signal ends nothing, while the others still do.
TEST (EndingSignals, ASignalIgnoredBeforehandStaysIgnored)
{
    for (const int ignored : { SIGHUP, SIGINT, SIGTERM })
    {
        HangingEnding process (600, { ignored }, ignored);
        ASSERT_TRUE (process.ready()) << ignored;
        EXPECT_FALSE (process.asked (0)) << ignored << " asked for the ending";

        const int other = ignored == SIGTERM ? SIGHUP : SIGTERM;
        process.signal (other);
        EXPECT_TRUE (process.asked()) << other << " after " << ignored << " was ignored";
    }
}
