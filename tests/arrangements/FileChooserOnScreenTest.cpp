// The file chooser as the user meets it where the platform offers none of
// its own (no zenity or kdialog): the framework's dialog opens with the
// keyboard in its name box, the proposed name selected, so that a name typed
// at once is the name used. Needs a display and its keyboard focus: run
// under xvfb-run, alone.
#include <gtest/gtest.h>

#include "arrangements/FileMan.h"
#include "support/ScopedTempHome.h"

namespace
{
    constexpr int giveUpMs = 5000;

    juce::String describe (juce::Component* c)
    {
        return c == nullptr ? juce::String ("nothing") : juce::String (typeid (*c).name());
    }

    // The user at the chooser: once its window is up and has the keyboard
    // (as a click or the window manager gives it), the name is typed and
    // Return pressed, at once. A chooser still open long after that is
    // closed, as the user would give up: nothing is chosen then.
    class UserAtTheChooser : private juce::Timer
    {
    public:
        explicit UserAtTheChooser (juce::String name) : typed (std::move (name)) { startTimer (10); }
        ~UserAtTheChooser() override { stopTimer(); }

        juce::String focusedWhenUp = "no chooser came up";
        juce::String nameWhenUp;
        juce::Range<int> selectedWhenUp;

    private:
        void timerCallback() override
        {
            auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (juce::Component::getCurrentlyModalComponent());
            auto* window = dialog != nullptr ? dialog->getPeer() : nullptr;

            if (window == nullptr)
                return;

            if (juce::Time::getMillisecondCounter() - started > (juce::uint32) giveUpMs)
            {
                dialog->exitModalState (0);
                return;
            }

            if (answered)
                return;

            if (! window->isFocused())
            {
                window->grabFocus();
                return;
            }

            if (! dialog->hasKeyboardFocus (true))
                return;

            auto* focused = juce::Component::getCurrentlyFocusedComponent();
            focusedWhenUp = describe (focused);

            if (auto* box = dynamic_cast<juce::TextEditor*> (focused))
            {
                nameWhenUp = box->getText();
                selectedWhenUp = box->getHighlightedRegion();
            }

            for (const auto c : typed)
                window->handleKeyPress (juce::KeyPress ((int) c, {}, c));

            window->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey, {}, '\r'));
            answered = true;
        }

        const juce::String typed;
        const juce::uint32 started = juce::Time::getMillisecondCounter();
        bool answered = false;
    };

    class FileChooserOnScreen : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (juce::FileChooser::isPlatformDialogAvailable())
                GTEST_SKIP() << "the platform's own chooser would open: its name box is the platform's";

            ASSERT_TRUE (folder.createDirectory());
        }

        ScopedTempHome home;
        const juce::File folder = home.home().getChildFile (".config");
        FileMan files;
    };
}

TEST_F (FileChooserOnScreen, TheSaveChooserOpensWithTheProposedNameSelectedAndKeepsANameTypedAtOnce)
{
    UserAtTheChooser user ("Set A");
    const bool picked = files.browse (FileMan::saveMode, 109, "Untitled");

    EXPECT_TRUE (user.focusedWhenUp.contains ("TextEditor")) << "the keyboard was in " << user.focusedWhenUp;
    EXPECT_EQ (user.nameWhenUp, "Untitled");
    EXPECT_EQ (user.selectedWhenUp, juce::Range<int> (0, 8)) << "the proposed name is selected";
    ASSERT_TRUE (picked);
    EXPECT_EQ (files.chosenFile, folder.getChildFile ("Set A.zt6arrlib"));
}

TEST_F (FileChooserOnScreen, TheLoadChooserTakesAFileNameTypedAtOnce)
{
    ASSERT_TRUE (folder.getChildFile ("gig.zt6arrlib").replaceWithText ("x"));
    UserAtTheChooser user ("gig.zt6arrlib");
    const bool picked = files.browse (FileMan::loadMode, 9, {});

    EXPECT_TRUE (user.focusedWhenUp.contains ("TextEditor")) << "the keyboard was in " << user.focusedWhenUp;
    ASSERT_TRUE (picked);
    EXPECT_EQ (files.chosenFile, folder.getChildFile ("gig.zt6arrlib"));
}
