/*
 * Checks that the bar's settings report opens the library manager as one always-on-top window,
 * centred on the main display, and what happens when that window is dragged and closed. Each test
 * builds an editor through EditorRig and counts top-level desktop components to see windows come
 * and go. Closing is deferred until the content's own report is over, so the tests pump messages
 * before checking. The library file must stay unwritten whenever nothing in the library changed.
 */
#include <gtest/gtest.h>

#include "arrangements/Lib_Manager_Win.h"
#include "arrangements/LibraryFile.h"
#include "editor/EditorCode.h"
#include "support/EditorRig.h"
#include "support/MessagePump.h"
#include "support/AnsweringFileChooser.h"
#include "support/MouseDriver.h"

namespace
{
    // The editor's content on the test display, whatever its size.
    class LibraryManagerWindowTest : public ::testing::Test
    {
    protected:
        // The settings button's report, as the bar sends it.
        void pressSettings()
        {
            // The id is set before the callback runs, because the callback is handed the bar as
            // its source and reads the report from it. The report arrives at once, with no message
            // pumping.
            content().appBar->reportedId = EditorCode::libraryManager;
            content().changeListenerCallback (content().appBar.get());
        }

        MainComp& content() { return rig.content(); }

        // Where a window of that size stands centred on the main display.
        static juce::Rectangle<int> centredOnDisplay (int w, int h)
        {
            const auto display = juce::Desktop::getInstance().getDisplays().getPrimaryDisplay()->userArea;
            // Integer halves are used, so an odd size rounds toward zero. Example: a 900 by 620
            // window on a display whose user area is centred at (960, 540) stands at (510, 230).
            return { display.getCentreX() - w / 2, display.getCentreY() - h / 2, w, h };
        }
        Lib_Manager_Win* window() { return content().libraryManager.get(); }

        EditorRig rig;
    };
}

TEST_F (LibraryManagerWindowTest, TheSettingsButtonOpensOneCentredWindowOnTop)
{
    // The count is taken first, so the check below sees exactly one added top-level component, the
    // window itself.
    const int before = juce::Desktop::getInstance().getNumComponents();
    pressSettings();

    ASSERT_NE (window(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), before + 1);
    EXPECT_TRUE (window()->isOnDesktop());
    EXPECT_TRUE (window()->isVisible());
    EXPECT_TRUE (window()->isAlwaysOnTop());
    EXPECT_EQ (window()->getBounds(), centredOnDisplay (900, 620));
    EXPECT_EQ (window()->content->getBounds(), juce::Rectangle<int> (0, 0, 900, 620));
    EXPECT_EQ (window()->content->window, window());
    EXPECT_EQ (window()->content->pageName, "PRESET BANK");

    auto* first = window();
    // A second press while the window is open must give back the same window and add nothing to
    // the desktop.
    pressSettings();
    EXPECT_EQ (window(), first);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), before + 1);
}

TEST_F (LibraryManagerWindowTest, TheHeaderDragsTheWindowByThePointersTravel)
{
    pressSettings();
    auto& comp = *window()->content;
    MouseDriver mouse (comp);
    const auto start = window()->getPosition();

    // The press at y 19 is in the header, so the window follows the pointer's travel of (30, 21).
    // The press at y 20 below drags nothing, and the window stays where the first drag left it.
    mouse.press (300, 19);
    mouse.drag (330, 40);
    EXPECT_EQ (window()->getPosition(), start.translated (30, 21));
    mouse.release (330, 40);

    mouse.press (300, 20);
    mouse.drag (200, 100);
    EXPECT_EQ (window()->getPosition(), start.translated (30, 21));
    EXPECT_EQ (window()->getWidth(), 900);
}

TEST_F (LibraryManagerWindowTest, DoneClosesTheWindowOnceItsReportIsOverAndTheNextOpeningStartsAfresh)
{
    pressSettings();
    const int open = juce::Desktop::getInstance().getNumComponents();
    window()->content->showLibraryPage();
    // buttons[0] is pressed on the library page. Right after the press the window must still
    // exist, since it may only go once the press's report has returned.
    MouseDriver (*window()->content->buttons[0]).press (10, 10);
    ASSERT_NE (window(), nullptr) << "not from inside the content's own report";

    EXPECT_TRUE (pumpMessagesUntil ([this] { return window() == nullptr; }, 5000));
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), open - 1);
    EXPECT_FALSE (getLibraryFile().exists()) << "an unchanged library is not written";

    pressSettings();
    ASSERT_NE (window(), nullptr);
    // The reopened window has a fresh content that shows its bank page, though the last one was
    // left on the library page.
    EXPECT_NE (window()->content->bankPage, nullptr);
}

TEST_F (LibraryManagerWindowTest, ClosingTheEditorRemovesTheWindowAndLeavesAnUnchangedLibraryAlone)
{
    pressSettings();
    window()->content->showLibraryPage();
    const int open = juce::Desktop::getInstance().getNumComponents();
    ASSERT_FALSE (getLibraryFile().exists());

    // Resetting the editor must take the manager window with it, so the desktop loses exactly one
    // component.
    rig.editor.reset();

    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), open - 1) << "the editor itself is not on the desktop";
    EXPECT_FALSE (getLibraryFile().exists());
}

TEST_F (LibraryManagerWindowTest, AWindowClosedWhileALibraryChooserIsOpenLoadsAndClearsNothing)
{
    AnsweringFileChooser chooser;
    chooser.answer = rig.home.home().getChildFile ("saved.zt6arrlib");

    // Each command gets a fresh opening. The chooser's whileOpen callback closes the manager while
    // the chooser is still up.
    for (int command : { LibClass::save, LibClass::clearAll })
    {
        pressSettings();
        window()->content->showLibraryPage();
        auto& page = *window()->content->libraryPage;
        chooser.whileOpen = [this] { content().closeLibraryManager(); };

        page.libButClicked (page.button (command), command);
        // CLEAR ALL asks for confirmation first, and its OK is pressed so that the command goes on
        // to the chooser.
        if (command == LibClass::clearAll)
            MouseDriver (page.dialog->okButton).press (5, 5);

        EXPECT_EQ (window(), nullptr) << command;
        // The file the chooser answered with must not exist, so nothing was saved through the
        // closed window.
        EXPECT_FALSE (chooser.answer.exists()) << command;

        EXPECT_FALSE (getLibraryFile().exists()) << "nothing changed, nothing cleared, nothing written";
    }
}
