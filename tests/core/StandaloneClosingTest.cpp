#include <gtest/gtest.h>

#include "arrangements/LibraryPageRig.h"
#include "core/StandaloneClosing.h"
#include "core/WriterLock.h"
#include "support/AnsweringQuestionBox.h"
#include "support/ScopedFileSizeLimit.h"

// The Standalone's window, closed, ends the program: where library changes
// are in no file (neither the library nor a kept list took them), the user is
// asked first whether to keep the window open, and the answer decides.
namespace
{
    // So small that neither the library nor a list of its changes fits the disk.
    constexpr rlim_t fullDisk = 100;

    class StandaloneClosingTest : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        AnsweringQuestionBox box;
    };
}

TEST_F (StandaloneClosingTest, ChangesInTheLibraryOrInAKeptListEndWithoutAQuestion)
{
    EXPECT_TRUE (StandaloneClosing::mayEnd()) << "nothing changed";

    addCurrent (*page, "Saved");
    ASSERT_EQ (told(), "");
    EXPECT_TRUE (StandaloneClosing::mayEnd()) << "the change is in the library";

    {
        const WriterLock otherWriter (getLibraryFile());
        ASSERT_TRUE (otherWriter.isHeld());
        addCurrent (*page, "Kept");
        EXPECT_TRUE (StandaloneClosing::mayEnd()) << "the change is in a list kept beside the library";
    }

    EXPECT_TRUE (box.asked.empty());
}

TEST_F (StandaloneClosingTest, AChangeInNoFileIsAskedAboutAndTheAnswerDecides)
{
    const ScopedFileSizeLimit limit (fullDisk);
    addCurrent (*page, "Only here");
    ASSERT_TRUE (told().contains ("1 change is not saved"));

    EXPECT_FALSE (StandaloneClosing::mayEnd()) << "kept open";
    box.answerGoesOn = true;
    EXPECT_TRUE (StandaloneClosing::mayEnd()) << "ended anyway";

    ASSERT_EQ (box.asked.size(), 2u);
    const auto& question = box.asked.front();
    EXPECT_TRUE (question.text.startsWith ("1 change to the library is in no file")) << question.text;
    EXPECT_TRUE (question.text.contains ("SAVE")) << question.text;
    EXPECT_FALSE (question.stayAnswer.isEmpty());
    EXPECT_FALSE (question.goOnAnswer.isEmpty());
}

// A page that closed leaves its changes to the next page of this process,
// in memory alone: they count until a page holds them again, open.
TEST_F (StandaloneClosingTest, ChangesAClosedPageLeftInNoFileCountToo)
{
    const ScopedFileSizeLimit limit (fullDisk);
    addCurrent (*page, "First");
    told();
    addCurrent (*page, "Second");
    told();
    leave();

    EXPECT_FALSE (StandaloneClosing::mayEnd());
    ASSERT_EQ (box.asked.size(), 1u);
    EXPECT_TRUE (box.asked.back().text.startsWith ("2 changes to the library are in no file")) << box.asked.back().text;

    build();
    told();
    EXPECT_FALSE (StandaloneClosing::mayEnd());
    ASSERT_EQ (box.asked.size(), 2u);
    EXPECT_TRUE (box.asked.back().text.startsWith ("2 changes")) << "the page that took them up holds them: " << box.asked.back().text;
}
