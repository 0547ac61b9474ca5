// The Standalone's first window on a screen smaller than the editor's
// 1028 x 730 with the window's frame: a 1024 x 600 screen of the test's own,
// since the framework reads the screens once, as its process starts.
#include <gtest/gtest.h>

#include <csignal>

#include "StandaloneRun.h"
#include "support/ScreenOfItsOwn.h"

TEST (StandaloneWindow, OnAScreenSmallerThanTheEditorTheFirstWindowOpensInsideIt)
{
    const ScreenOfItsOwn screen (1024, 600);

    if (screen.display().empty())
        GTEST_SKIP() << "no X server of the test's own could be started (Xvfb)";

    StandaloneRun run ({ screen.display(), {} });
    ASSERT_TRUE (run.started());
    const auto window = run.awaitWindow();
    ASSERT_NE (window, 0u) << run.ending() << "\n" << run.log();

    // The editor's smallest size, with the frame, is smaller than the screen:
    // as large as the screen holds is the whole screen, its title bar on it.
    EXPECT_EQ (run.screenBoundsOf (window), juce::Rectangle<int> (0, 0, 1024, 600));

    run.signal (SIGTERM);
    EXPECT_TRUE (run.hasEnded (60000)) << run.log();
}
