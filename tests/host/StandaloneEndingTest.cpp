// The built Standalone, run as a user runs it (its own process, a fresh home
// folder, a window on the display) and ended as a desktop ends it: a click on
// its window's close button, and SIGTERM (a logout), SIGHUP (a closed
// terminal) and SIGINT (Ctrl-C). Each signal leaves the files that closing
// the window leaves; a close that would lose library changes asks first.
// Needs a display: run under xvfb-run.
#include <gtest/gtest.h>

#include <csignal>
#include <functional>

#include <juce_core/juce_core.h>

#include "ScreenCapture.h"
#include "ScreenClicks.h"
#include "StandaloneRun.h"
#include "support/LooksAlike.h"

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

namespace
{
    // Where the user clicks, in a window's own pixels (the editor's at its
    // opening size, inside the window's 4-pixel border and 26-pixel title bar;
    // the library manager's, which has neither).
    const juce::Point<int> settingsButton { 4 + 16 + 18, 30 + 14 + 18 };
    const juce::Point<int> libraryTab { 130 + 50, 22 + 17 };
    const juce::Point<int> addCurrentButton { 900 - 120 + 50, 50 + 528 - 360 + 17 };
    const juce::Point<int> dialogsOk { (900 - 220) / 2 + 120 + 50, 50 + 116 + 17 };

    // Where each of those clicks shows in the library manager: its title,
    // its tabs and the question's line (the name box's caret, which blinks,
    // lies below it).
    const juce::Rectangle<int> titleTabsAndQuestion { 0, 4, 900, 100 };

    // How long a window the Standalone opens at a click, or what it draws
    // at one, takes to show, built with the sanitizers on a loaded machine.
    constexpr int clickAnsweredMs = 20000;

    // A click at a point of the screen, again while the area shows what it
    // showed before: a window the Standalone has just shown may let the
    // first clicks pass while it settles, as a user sees when a click does
    // nothing. False when nothing changed.
    bool clickUntilTheAreaChanges (juce::Point<int> at, juce::Rectangle<int> area)
    {
        const auto before = captureScreenArea (area);
        const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) clickAnsweredMs;

        while (juce::Time::getMillisecondCounter() < deadline)
        {
            if (! clickScreenAt (at))
                return false;

            for (int look = 0; look < 20; ++look)
            {
                if (! looksAlike (captureScreenArea (area), before))
                    return true;

                juce::Thread::sleep (50);
            }
        }

        return false;
    }
}

// Started where no file of its may grow past a few hundred bytes, so that a
// change on the LIBRARY page fits neither the library nor a list kept for
// later: closing the window then asks before it ends the program, and the
// program runs on meanwhile; a signal still ends it as closing does.
TEST (StandaloneEnding, ClosingTheWindowWithLibraryChangesInNoFileAsksFirst)
{
    StandaloneRun run ({ {}, "trap '' XFSZ; ulimit -f 1" });
    ASSERT_TRUE (run.started());
    const auto editor = run.awaitWindow();
    ASSERT_NE (editor, 0u) << run.ending() << "\n" << run.log();

    // The About box holds the window for its first seconds: the user clicks
    // until the library manager shows.
    unsigned long manager = 0;
    const auto deadline = juce::Time::getMillisecondCounter() + (juce::uint32) clickAnsweredMs;

    while (manager == 0 && ! run.hasEnded() && juce::Time::getMillisecondCounter() < deadline)
    {
        ASSERT_TRUE (clickScreenAt (run.screenBoundsOf (editor).getPosition() + settingsButton));
        manager = run.awaitWindowBesides ({ editor }, 1000);
    }

    ASSERT_NE (manager, 0u) << run.ending() << "\n" << run.log();
    const auto managerBounds = run.screenBoundsOf (manager);
    const auto shown = titleTabsAndQuestion + managerBounds.getPosition();

    for (const auto& [what, point] : { std::pair<const char*, juce::Point<int>> { "LIBRARY", libraryTab },
                                       { "ADD CURRENT", addCurrentButton },
                                       { "OK, the name proposed", dialogsOk },
                                       { "OK, what the page told of it", dialogsOk } })
        ASSERT_TRUE (clickUntilTheAreaChanges (managerBounds.getPosition() + point, shown)) << what;

    // Closed with the change in no file: a question, and the program runs on.
    unsigned long question = 0;

    while (question == 0 && ! run.hasEnded() && juce::Time::getMillisecondCounter() < deadline + (juce::uint32) clickAnsweredMs)
    {
        ASSERT_TRUE (run.clickCloseButton (editor));
        question = run.awaitWindowBesides ({ editor, manager }, 1000);
    }

    EXPECT_NE (question, 0u) << "no question: " << run.ending() << "\n" << run.log();
    EXPECT_FALSE (run.hasEnded()) << run.ending() << "\n" << run.log();

    run.signal (SIGTERM);
    EXPECT_TRUE (run.hasEnded (endDeadlineMs)) << run.log();
    EXPECT_EQ (run.ending(), "exit code 0") << run.log();
}
