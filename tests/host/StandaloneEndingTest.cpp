// The built Standalone, run as a user runs it (its own process, a fresh home
// folder, a window on the display) and ended as a desktop ends it: a click on
// its window's close button, and SIGTERM (a logout), SIGHUP (a closed
// terminal) and SIGINT (Ctrl-C). Each signal leaves the files that closing
// the window leaves. Needs a display: run under xvfb-run.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <juce_core/juce_core.h>

#include "StandaloneRun.h"

namespace
{
    // Ending the Standalone built with the sanitizers on loaded cores takes
    // seconds; past this it hangs.
    constexpr int endDeadlineMs = 60000;

    // The files an instance writes in its folder, as the formats name them
    // (the library's only once the library was changed).
    const juce::StringArray filesOfAnInstance { "B_FX_Chain_Data.dat", "B_ProgramData.dat", "B_SetupData.dat", "brenipzt6.dat",
                                                "preset bank.zt6arrbank", "preset.zt6arr", "zt6ports.dat" };

    // Starts the Standalone, waits for its window, ends it as asked and waits
    // for the end: what it leaves.
    std::string filesLeftBy (const std::function<void (StandaloneRun&, unsigned long)>& ending, const std::string& what)
    {
        StandaloneRun run;
        EXPECT_TRUE (run.started()) << ZT6_STANDALONE;
        const auto window = run.awaitWindow();
        EXPECT_NE (window, 0u) << what << ": no window; " << run.ending() << "\n" << run.log();

        if (window == 0)
            return {};

        ending (run, window);
        EXPECT_TRUE (run.hasEnded (endDeadlineMs)) << what << "\n" << run.log();
        EXPECT_EQ (run.ending(), "exit code 0") << what << "\n" << run.log();
        return run.filesWritten().joinIntoString (", ").toStdString();
    }
}

TEST (StandaloneEnding, EachEndingSignalWritesWhatClosingTheWindowWrites)
{
    // The About box holds the window for its first seconds: the user clicks
    // until the window goes.
    const auto closed = filesLeftBy ([] (StandaloneRun& run, unsigned long window)
    {
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) endDeadlineMs;

        while (juce::Time::getMillisecondCounter() < deadline && run.clickCloseButton (window) && ! run.hasEnded (500)) {}
    }, "window closed");

    auto expected = filesOfAnInstance;
    expected.sort (false);
    ASSERT_EQ (closed, expected.joinIntoString (", ").toStdString()) << "closing the window writes every file of the instance";

    for (const int signal : { SIGTERM, SIGHUP, SIGINT })
    {
        const std::string what = "signal " + std::to_string (signal);
        EXPECT_EQ (filesLeftBy ([signal] (StandaloneRun& run, unsigned long) { run.signal (signal); }, what), closed) << what;
    }
}

// Started as nohup starts it (SIGHUP ignored) and as a shell starts a
// background job (SIGINT ignored), the Standalone keeps ignoring those two,
// though the framework takes SIGINT for itself as its message loop starts;
// SIGTERM still ends it as closing the window does.
TEST (StandaloneEnding, SignalsIgnoredAtTheStartStayIgnored)
{
    StandaloneRun run ({ {}, "trap '' HUP INT" });
    ASSERT_TRUE (run.started());
    ASSERT_NE (run.awaitWindow(), 0u) << run.ending() << "\n" << run.log();

    EXPECT_TRUE (run.ignores (SIGHUP));
    EXPECT_TRUE (run.ignores (SIGINT));
    EXPECT_TRUE (run.catches (SIGTERM));

    for (const int signal : { SIGHUP, SIGINT, SIGTERM })
        run.signal (signal);

    EXPECT_TRUE (run.hasEnded (endDeadlineMs)) << run.log();
    EXPECT_EQ (run.ending(), "exit code 0") << run.log();
}
