#include <gtest/gtest.h>

#include "arrangements/Lib_Manager_Win.h"
#include "editor/EditorCode.h"
#include "editor/WindowOnScreen.h"
#include "support/ChildAsUser.h"
#include "support/EditorRig.h"
#include "support/MouseDriver.h"
#include "support/ScreenOfItsOwn.h"

namespace
{
    // The Standalone's window around the editor: the framework's title bar
    // and border.
    const juce::BorderSize<int> titleAndBorder (30, 4, 4, 4);
    const juce::Point<int> smallestEditor (VelmarAudioProcessorEditor::minWidth, VelmarAudioProcessorEditor::minHeight);
}

TEST (WindowOnScreen, AWindowLargerThanTheScreenTakesTheLargestSizeThatFitsInsideIt)
{
    struct Case
    {
        const char* what;
        juce::Rectangle<int> window, area, expected;
        juce::BorderSize<int> frame;
    };

    const Case cases[] {
        { "fits where it is", { 100, 100, 1036, 764 }, { 0, 0, 1280, 1024 }, { 100, 100, 1036, 764 }, titleAndBorder },
        { "centred on a 1024 x 600 screen", { -6, -82, 1036, 764 }, { 0, 0, 1024, 600 }, { 0, 0, 1024, 600 }, titleAndBorder },
        { "wide enough, too short", { 122, -82, 1036, 764 }, { 0, 0, 1280, 600 }, { 122, 0, 1036, 600 }, titleAndBorder },
        { "below a panel", { -6, -82, 1036, 764 }, { 0, 27, 1024, 573 }, { 0, 27, 1024, 573 }, titleAndBorder },
        { "too small even at the smallest", { -6, -82, 1036, 764 }, { 0, 0, 640, 480 }, { 0, 0, 768, 498 }, titleAndBorder },
        { "partly off a second screen", { 2000, 100, 900, 620 }, { 1280, 0, 1024, 768 }, { 1404, 100, 900, 620 }, {} },
        { "the library manager on a 1024 x 600 screen", { 62, -10, 900, 620 }, { 0, 0, 1024, 600 }, { 62, 0, 900, 600 }, {} },
    };

    for (const auto& c : cases)
        EXPECT_EQ (WindowOnScreen::fittedBounds (c.window, c.frame, smallestEditor, c.area), c.expected) << c.what;
}

// The framework reads the screens once, as the process opens the display:
// the test runs itself again on a 1024 x 600 screen of its own. There the
// library manager, 900 x 620 where it has room, opens inside the screen at
// the largest size that fits.
TEST (WindowsOnASmallScreen, TheLibraryManagerOpensInsideTheScreen)
{
    if (! ScreenOfItsOwn::thisProcessRunsOnOne())
    {
        const ScreenOfItsOwn screen (1024, 600);

        if (screen.display().empty())
            GTEST_SKIP() << "no X server of the test's own could be started (Xvfb)";

        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        ChildAsUser run ({ "/usr/bin/env", "DISPLAY=" + juce::String (screen.display()), juce::String (ScreenOfItsOwn::marker) + "=1",
                           juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName(),
                           "--gtest_filter=" + juce::String (test->test_suite_name()) + "." + test->name() });
        EXPECT_EQ (run.finish (120000), 0) << run.output();
        return;
    }

    const auto area = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
    ASSERT_EQ (area, juce::Rectangle<int> (0, 0, 1024, 600));

    EditorRig rig;
    rig.content().appBar->reportedId = EditorCode::libraryManager;
    rig.content().changeListenerCallback (rig.content().appBar.get());
    auto* window = rig.content().libraryManager.get();
    ASSERT_NE (window, nullptr);

    EXPECT_TRUE (area.contains (window->getBounds())) << window->getBounds().toString();
    EXPECT_EQ (window->getWidth(), Lib_Manager_Comp::openWidth) << "its width fits";
    EXPECT_EQ (window->getHeight(), area.getHeight()) << "as high as fits";

    // The content keeps its design, drawn smaller to fill the window: the
    // library page's buttons stand apart as they were drawn to.
    auto& content = *window->content;
    EXPECT_EQ (content.getHeight(), Lib_Manager_Comp::openHeight);
    EXPECT_EQ (window->getLocalArea (&content, content.getLocalBounds()), window->getLocalBounds());
    content.showLibraryPage();
    const auto& buttons = content.libraryPage->buttons;

    for (auto* a : buttons)
        for (auto* b : buttons)
            EXPECT_TRUE (a == b || ! a->getBounds().intersects (b->getBounds())) << a->caption << " over " << b->caption;

    // A drag of the header keeps the press point under the pointer.
    const auto start = window->getPosition();
    MouseDriver mouse (content);
    mouse.press (300, 10);
    mouse.drag (400, 10);
    EXPECT_EQ (window->getPosition(), start.translated (juce::roundToInt (100.0 * window->getHeight() / Lib_Manager_Comp::openHeight), 0));
    mouse.release (400, 10);
}
