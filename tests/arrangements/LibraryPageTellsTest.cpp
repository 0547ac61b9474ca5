#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/LibraryMessages.h"
#include "arrangements/LibraryPageRig.h"
#include "core/WriterLock.h"
#include "support/ChildAsUser.h"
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

// CLEAR ALL on a page that could not read the library empties what the page
// shows, and says so: the library keeps its entries. The backup made of what
// the page emptied is called what it holds.
TEST_F (LibraryPageTellsTest, AClearAllWhileTheLibraryCannotBeReadEmptiesOnlyWhatThePageShows)
{
    {
        const FileCallPause::ReadsFail failing (EIO, 100);
        build();
        EXPECT_TRUE (told().startsWith ("Lib.zt6arrlib could not be read: the disk failed while it was read."));
        addCurrent (*page, "X");
        told();
        press (LibClass::clearAll);
        answer (TextInputCont::no);
        EXPECT_TRUE (told().startsWith ("Only what this page shows was emptied: Lib.zt6arrlib could not be read, and its own "
                                        "entries stay in it."));
    }

    addCurrent (*page, "Y");
    EXPECT_TRUE (told().contains ("The entries you emptied the list of were kept as Lib backup.zt6arrlib."));
    EXPECT_EQ (namesIn (backupFile()), juce::StringArray ({ "X" })) << "the backup holds what the message says";
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "Y" }));
}

// A SAVE onto the library after a write failed says why the library was not
// saved, whatever the cause, as the write that failed did.
TEST_F (LibraryPageTellsTest, ASaveOntoTheLibraryAfterAFailedWriteSaysWhy)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<void>()> stopTheWrites;
        juce::String why;
    };

    const Case cases[] {
        { "a failing disk", [] { return std::make_shared<FileCallPause::ReadsFail> (EIO, 100); },
          "The library could not be saved to Lib.zt6arrlib: it could not be read (the disk failed while it was read), so it "
          "was left as it is." },
        { "a full disk", [] { return std::make_shared<FileCallPause::SyncsFail> (ENOSPC); },
          "The library could not be saved to Lib.zt6arrlib: the disk is full." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        SetUp();
        build();
        told();
        const auto stopped = c.stopTheWrites();
        addCurrent (*page, "X");
        EXPECT_TRUE (told().startsWith (c.why));

        chooser.answer = getLibraryFile();
        press (LibClass::save);
        EXPECT_TRUE (told().startsWith (c.why)) << "told again, and not as another writer's doing";
    }
}

// A page opened again in the same program over a library it cannot read,
// where changes wait, says so once.
TEST_F (LibraryPageTellsTest, APageOpenedAgainStatesTheReadFailureOnce)
{
    {
        const WriterLock otherWriter (getLibraryFile());
        build();
        addCurrent (*page, "Waits");
        told();
        leave();
    }

    const FileCallPause::ReadsFail failing (EIO, 100);
    build();
    const auto toldOfIt = told();
    EXPECT_EQ (toldOfIt, "Lib.zt6arrlib could not be read: the disk failed while it was read. Its entries show here once it can be "
                         "read: at your next change, or when you open this window again. What you change meanwhile is saved into it "
                         "then. Changes that wait are saved to it once it can be read.");
}

// The advice on a link refused fits whose link it is: another user's is
// named with who may remove it (a sentence begun with a capital, whatever
// the owner is called); the user's own link was refused only for changing
// while it was followed, and opening the window again follows it.
TEST_F (LibraryPageTellsTest, TheAdviceOnALinkRefusedFitsWhoseLinkItIs)
{
    const auto link = home.home().getChildFile ("Velmar ZT6/Lib.zt6arrlib");
    const auto number = juce::String ((int) idsOfNoOne (1)[0]);

    EXPECT_EQ (LibraryMessages::reachedThroughAnotherUsersLink ("Lib.zt6arrlib", { link, (uid_t) number.getIntValue() }),
               "Lib.zt6arrlib was not opened: it is reached through " + link.getFullPathName() + ", a link of user " + number
                   + "'s that could lead anywhere its owner chooses. User " + number + ", or the owner of "
                   + link.getParentDirectory().getFullPathName() + ", may remove that link.");
    EXPECT_EQ (LibraryMessages::reachedThroughAnotherUsersLink ("Lib.zt6arrlib", { link, ::geteuid() }),
               "Lib.zt6arrlib was not opened: it is reached through " + link.getFullPathName() + ", a link of yours that changed "
               "while it was followed. Close the library window and open it again to reach it.");
}
