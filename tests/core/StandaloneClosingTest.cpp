#include <gtest/gtest.h>

#include <sys/stat.h>

#include "arrangements/ChangesInNoFile.h"
#include "arrangements/LibraryPageRig.h"
#include "core/StandaloneClosing.h"
#include "core/WriterLock.h"
#include "support/AnsweringQuestionBox.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedOrdinaryRights.h"

// The Standalone's window, closed, ends the program: where library changes
// are in no file (neither the library, nor the user's own folder, nor a file
// the list was saved to took them), the user is asked first whether to keep
// the window open, and the answer decides; the writes that failed are tried
// once more before.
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

TEST_F (StandaloneClosingTest, ChangesInTheLibraryOrWaitingInAFileEndWithoutAQuestion)
{
    EXPECT_TRUE (StandaloneClosing::mayEnd()) << "nothing changed";

    addCurrent (*page, "Saved");
    ASSERT_EQ (told(), "");
    EXPECT_TRUE (StandaloneClosing::mayEnd()) << "the change is in the library";

    {
        const WriterLock otherWriter (getLibraryFile());
        ASSERT_TRUE (otherWriter.isHeld());
        addCurrent (*page, "Kept");
        EXPECT_TRUE (StandaloneClosing::mayEnd()) << "the change waits in the user's own folder";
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

// The disk had no room for the change, and has now: the close tries again
// the open page's write, and keeps what a closed page left in a waiting
// file, and asks nothing, for the changes are in a file by then.
TEST_F (StandaloneClosingTest, TheCloseTriesTheWritesThatFailedAgainBeforeItAsks)
{
    {
        const ScopedFileSizeLimit limit (fullDisk);
        addCurrent (*page, "Open");
        ASSERT_TRUE (told().contains ("1 change is not saved"));
    }

    EXPECT_TRUE (StandaloneClosing::mayEnd());
    EXPECT_TRUE (box.asked.empty());
    EXPECT_TRUE (namesIn (getLibraryFile()).contains ("Open")) << "the open page's write made again";
    EXPECT_EQ (told(), "The changes that were not saved are in Lib.zt6arrlib now.");

    {
        const ScopedFileSizeLimit limit (fullDisk);
        addCurrent (*page, "Left");
        ASSERT_TRUE (told().contains ("1 change is not saved"));
        leave();
    }

    EXPECT_TRUE (StandaloneClosing::mayEnd());
    EXPECT_TRUE (box.asked.empty());
    EXPECT_EQ (waitingFiles().size(), 1) << "what the closed page left waits in the user's own folder";

    build();
    EXPECT_EQ (told(), "1 change that waited while Lib.zt6arrlib could not be saved is in it now.");
    EXPECT_TRUE (namesIn (getLibraryFile()).contains ("Left"));
}

// A SAVE of the list to a file elsewhere holds the changes the library could
// not take: none is in no file then, until the list changes again.
TEST_F (StandaloneClosingTest, ChangesASaveElsewhereHoldsAreInAFile)
{
    addCurrent (*page, "Saved");
    ASSERT_EQ (told(), "");
    const auto usersFolder = getLibraryFile().getParentDirectory();
    ASSERT_EQ (::chmod (usersFolder.getFullPathName().toRawUTF8(), 0555), 0);

    {
        const ScopedOrdinaryRights asAnyUser;
        addCurrent (*page, "Held here");

        if (! told().contains ("1 change is not saved"))
        {
            ::chmod (usersFolder.getFullPathName().toRawUTF8(), 0755);
            GTEST_SKIP() << "this process writes in any folder";
        }

        ASSERT_EQ (ChangesInNoFile::count(), 1);
        chooser.answer = home.home().getChildFile ("elsewhere.zt6arrlib");
        press (LibClass::save);
        EXPECT_EQ (told(), "");
        EXPECT_EQ (ChangesInNoFile::count(), 0);
        EXPECT_TRUE (StandaloneClosing::mayEnd());
        EXPECT_TRUE (box.asked.empty());

        addCurrent (*page, "After the save");
        told();
        EXPECT_EQ (ChangesInNoFile::count(), 2) << "the list changed since";
    }

    ASSERT_EQ (::chmod (usersFolder.getFullPathName().toRawUTF8(), 0755), 0);
}
