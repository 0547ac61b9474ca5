// The file chooser as the user meets it where the platform offers none of
// its own (no zenity or kdialog): the framework's dialog opens with the
// keyboard in its name box, the proposed name selected, so that a name typed
// at once is the name used. Needs a display and its keyboard focus: run
// under xvfb-run, alone.
#include <gtest/gtest.h>

#include "arrangements/FileMan.h"
#include "support/AnsweringQuestionBox.h"
#include "support/ScopedTempHome.h"

namespace
{
    // How long the user waits for the chooser to come up, and for it to go
    // once answered, before giving up on it.
    constexpr int comingUpMs = 20000, goingMs = 5000;

    juce::String describe (juce::Component* c)
    {
        return c == nullptr ? juce::String ("nothing") : juce::String (typeid (*c).name());
    }

    // The user at the chooser: once its window is up and has the keyboard
    // (as a click or the window manager gives it), the name is typed and
    // Return (or another key) pressed, at once. A chooser that does not come
    // up, or is still open well after the answer, is closed as the user
    // would give up on it, and so is a box that came up over it and stays:
    // nothing is chosen then, and gaveUp tells.
    class UserAtTheChooser : private juce::Timer
    {
    public:
        explicit UserAtTheChooser (juce::String name, int lastKey = juce::KeyPress::returnKey)
            : typed (std::move (name)), answer (lastKey)
        {
            startTimer (10);
        }
        ~UserAtTheChooser() override { stopTimer(); }

        bool gaveUp = false;
        juce::String focusedWhenUp = "no chooser came up";
        juce::String nameWhenUp;
        juce::Range<int> selectedWhenUp;

    private:
        void timerCallback() override
        {
            auto* modal = juce::Component::getCurrentlyModalComponent();
            auto* dialog = dynamic_cast<juce::FileChooserDialogBox*> (modal);
            auto* window = dialog != nullptr ? dialog->getPeer() : nullptr;
            const auto now = juce::Time::getMillisecondCounter();

            if (modal != nullptr && dialog == nullptr && answered && now - answeredAt > (juce::uint32) goingMs)
            {
                gaveUp = true;
                modal->exitModalState (0);
                return;
            }

            if (window == nullptr)
                return;

            if (answered ? now - answeredAt > (juce::uint32) goingMs : now - started > (juce::uint32) comingUpMs)
            {
                gaveUp = true;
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

            window->handleKeyPress (juce::KeyPress (answer));
            answered = true;
            answeredAt = now;
        }

        const juce::String typed;
        const int answer;
        const juce::uint32 started = juce::Time::getMillisecondCounter();
        juce::uint32 answeredAt = 0;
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
    EXPECT_FALSE (user.gaveUp);
    ASSERT_TRUE (picked);
    EXPECT_EQ (files.chosenFile, folder.getChildFile ("Set A.zt6arrlib"));
}

TEST_F (FileChooserOnScreen, TheLoadChooserTakesAFileNameTypedAtOnce)
{
    ASSERT_TRUE (folder.getChildFile ("gig.zt6arrlib").replaceWithText ("x"));
    UserAtTheChooser user ("gig.zt6arrlib");
    const bool picked = files.browse (FileMan::loadMode, 9, {});

    EXPECT_TRUE (user.focusedWhenUp.contains ("TextEditor")) << "the keyboard was in " << user.focusedWhenUp;
    EXPECT_FALSE (user.gaveUp);
    ASSERT_TRUE (picked);
    EXPECT_EQ (files.chosenFile, folder.getChildFile ("gig.zt6arrlib"));
}

// The save gives a typed name its ending unseen; the same name typed to load
// opens that file. A name as typed that names a file of its own opens that one.
TEST_F (FileChooserOnScreen, TheLoadChooserOpensANameTypedWithoutItsEnding)
{
    struct Case { const char* typed; const char* opened; };

    ASSERT_TRUE (folder.getChildFile ("gig.zt6arrlib").replaceWithText ("x"));
    ASSERT_TRUE (folder.getChildFile ("set").replaceWithText ("x"));
    ASSERT_TRUE (folder.getChildFile ("set.zt6arrlib").replaceWithText ("x"));

    for (const auto& c : { Case { "gig", "gig.zt6arrlib" }, Case { "set", "set" } })
    {
        UserAtTheChooser user (c.typed);
        const bool picked = files.browse (FileMan::loadMode, 9, {});

        EXPECT_FALSE (user.gaveUp) << c.typed << ": Return opened nothing";
        ASSERT_TRUE (picked) << c.typed;
        EXPECT_EQ (files.chosenFile, folder.getChildFile (c.opened)) << c.typed;
    }
}

TEST_F (FileChooserOnScreen, EscapeInTheNameBoxCancelsTheChooser)
{
    const juce::File before ("/before");
    files.chosenFile = before;
    UserAtTheChooser user ("Set B", juce::KeyPress::escapeKey);

    EXPECT_FALSE (files.browse (FileMan::saveMode, 109, "Untitled"));
    EXPECT_FALSE (user.gaveUp) << "Escape did not close the chooser";
    EXPECT_EQ (files.chosenFile, before);
    EXPECT_FALSE (folder.getChildFile ("Set B.zt6arrlib").exists());
}

// A save onto a file that exists is asked about in the plug-in's own box,
// which names the file as every message does: a name of a few hundred bytes
// keeps its start and its end, and the question shows whole. The framework's
// own question would run the whole path past its edge.
TEST_F (FileChooserOnScreen, ASaveOntoAFileOfALongNameAsksInThePluginsOwnBox)
{
    const auto name = "Tour " + juce::String::repeatedString ("a", 230) + " last.zt6arrlib";
    ASSERT_TRUE (folder.getChildFile (name).create().wasOk());
    AnsweringQuestionBox box;
    box.answerGoesOn = true;

    UserAtTheChooser user (name);
    const bool picked = files.browse (FileMan::saveMode, 109, "Untitled");

    ASSERT_EQ (box.asked.size(), 1u) << "the file was not asked about in the plug-in's box";
    const auto& question = box.asked.front();
    EXPECT_TRUE (question.text.startsWith ("Tour aaa")) << question.text;
    EXPECT_TRUE (question.text.contains ("a last.zt6arrlib already exists")) << question.text;
    EXPECT_FALSE (question.text.contains (name)) << "the name is told whole: " << question.text;
    EXPECT_FALSE (user.gaveUp);
    ASSERT_TRUE (picked);
    EXPECT_EQ (files.chosenFile, folder.getChildFile (name));
}
