#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "arrangements/LibraryPageRig.h"
#include "support/FileCallPause.h"

// What a library page tells: what it finds, each time it opens; a failure
// once, until what it says changes.
namespace
{
    class LibraryPageTellsTest : public ::testing::Test, public LibraryPageRig
    {
    protected:
        void SetUp() override
        {
            leave();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A" })));
        }
    };
}

// Writes that fail alike (the library cannot be read as it is written) tell
// it at the first change only; once a write goes through, the next failure
// is told again.
TEST_F (LibraryPageTellsTest, AFailureIsToldOnceUntilAWriteGoesThrough)
{
    build();
    EXPECT_EQ (told(), "");
    const juce::String failure ("The library could not be saved to Lib.zt6arrlib: it could not be read (the disk failed while it "
                                "was read), so it was left as it is. " + waitInTheFolder());
    {
        const FileCallPause::ReadsFail failing (EIO, 100);
        addCurrent (*page, "X");
        EXPECT_EQ (told(), failure);
        addCurrent (*page, "Y");
        EXPECT_EQ (told(), "") << "told already";
    }

    addCurrent (*page, "Z");
    EXPECT_EQ (told(), "2 changes that waited while Lib.zt6arrlib could not be saved are in it now.");
    {
        const FileCallPause::ReadsFail failing (EIO, 100);
        addCurrent (*page, "W");
        EXPECT_EQ (told(), failure) << "told again after a write went through";
    }

    EXPECT_EQ (namesIn (getLibraryFile()).joinIntoString (", "), "A, X, Y, Z");
}

// The folder the user's link leads into was removed before the program
// started: the page says so as it opens, and makes no folder there.
TEST_F (LibraryPageTellsTest, AFolderMissingBehindTheUsersLinkIsToldAsThePageOpens)
{
    leave();
    const auto shared = home.home().getChildFile ("shared");
    ASSERT_TRUE (getLibraryFile().deleteFile());
    ASSERT_TRUE (shared.getChildFile ("Lib.zt6arrlib").createSymbolicLink (getLibraryFile(), true));

    build();
    EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: its folder is not there: it was removed or moved away.");
    EXPECT_FALSE (shared.exists());
}
