#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>

#include "arrangements/UnsavedListsRig.h"
#include "core/NumberedNames.h"
#include "support/FileCallPause.h"
#include "support/ScopedOrdinaryRights.h"

// What a library page tells: what it finds, each time it opens; a failure
// once, until what it says changes.
namespace
{
    class LibraryPageTellsTest : public UnsavedListsRig
    {
    protected:
        void SetUp() override
        {
            leave();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A" })));
        }

        // Every message the page gives until it stops looking for lists and
        // shows none, each answered as it comes.
        juce::StringArray everythingTold()
        {
            juce::StringArray messages;

            for (;;)
            {
                const auto shown = pumpMessagesUntil ([this] { return asking() || ! page->isLookingForKeptLists(); }, 30000);
                EXPECT_TRUE (shown) << "the page still looks for kept lists";

                if (! asking())
                    return messages;

                messages.add (told());
            }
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
                                "was read), so it was left as it is. Your changes are kept beside it until they can be saved to it.");
    {
        const FileCallPause::ReadsFail failing (EIO, 100);
        addCurrent (*page, "X");
        EXPECT_EQ (told(), failure);
        addCurrent (*page, "Y");
        EXPECT_EQ (told(), "") << "told already";
    }

    addCurrent (*page, "Z");
    EXPECT_EQ (told(), takenUp());
    {
        const FileCallPause::ReadsFail failing (EIO, 100);
        addCurrent (*page, "W");
        EXPECT_EQ (told(), failure) << "told again after a write went through";
    }

    EXPECT_EQ (namesIn (getLibraryFile()).joinIntoString (", "), "A, X, Y, Z");
}

// In a folder the user may make files in but not list, files at kept
// lists' names that hold no list are found by looking up name after name, on
// a thread of the page's own, and handed to the page as they are found: the
// page tells them in one message once the looking ended.
TEST_F (LibraryPageTellsTest, FilesThatHoldNoListFoundLaterAreToldInOneMessage)
{
    constexpr int files = 40;
    const auto folder = getLibraryFile().getParentDirectory();

    for (int number = 1; number <= files; ++number)
        ASSERT_TRUE (kept (NumberedNames::nameFor ("Lib.zt6arrlib", " unsaved", number)).replaceWithText ("junk"));

    juce::StringArray messages;
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0300), 0);
    {
        const ScopedOrdinaryRights rights;
        const FileCallPause::LooksSlowed slowDisk (50);
        build();
        messages = everythingTold();
        leave();
    }
    ASSERT_EQ (::chmod (folder.getFullPathName().toRawUTF8(), 0755), 0);

    ASSERT_EQ (messages.size(), 1) << messages.joinIntoString ("\n");
    EXPECT_TRUE (messages[0].startsWith (juce::String (files) + " files at names where changes to Lib.zt6arrlib are kept hold no changes"))
        << messages[0];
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

// A pipe, a folder and a link that leads nowhere stand at names where
// changes are kept: none is opened or moved, and the page says so.
TEST_F (LibraryPageTellsTest, WhatIsNotAFileAtTheNamesOfKeptListsIsLeftAsItIsAndTold)
{
    const auto pipe = kept ("Lib unsaved(2).zt6arrlib"), folder = kept ("Lib unsaved(3).zt6arrlib");
    const auto link = kept ("Lib unsaved taken 4.zt6arrlib");
    ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);
    ASSERT_TRUE (folder.createDirectory());
    ASSERT_EQ (::symlink ("nowhere", link.getFullPathName().toRawUTF8()), 0);

    build();
    EXPECT_EQ (told(), "3 things that are not files stand at names where changes to Lib.zt6arrlib are kept: they were left as they are.");
    EXPECT_TRUE (pipe.exists() && folder.isDirectory() && link.isSymbolicLink());
    EXPECT_EQ (rowNames().joinIntoString (", "), "A");
}
