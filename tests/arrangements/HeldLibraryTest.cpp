#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <sys/stat.h>

#include "arrangements/HeldLibrary.h"
#include "arrangements/LibraryPageRig.h"
#include "support/ScopedOpenFilesLimit.h"

// A library page reaches its library once, as it opens, and holds the folder
// it reached: the group's folder a link at the library's name leads to.
// Whatever is done to that folder's path while the page is open, the page
// writes where it read, says once that the folder is no longer at its path,
// and makes no folder anywhere.
namespace
{
    class HeldLibraryTest : public ::testing::Test, public LibraryPageRig
    {
    public:
        // The group's folder, reached through the user's link at the library's name.
        juce::File shared() const { return home.home().getChildFile ("shared"); }
        juce::File movedAway() const { return home.home().getChildFile ("moved"); }
        juce::File another() const { return home.home().getChildFile ("another"); }

        void linkToTheSharedLibrary (const juce::StringArray& entries)
        {
            leave();
            const auto library = shared().getChildFile ("Lib.zt6arrlib");
            ASSERT_TRUE (shared().createDirectory());
            ASSERT_TRUE (replaceFileContent (library, imageOf (entries)));
            ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory());
            ASSERT_TRUE (library.createSymbolicLink (getLibraryFile(), true));
            build();
            ASSERT_EQ (told(), "");
        }

        static juce::StringArray namesInFolder (const juce::File& folder)
        {
            juce::StringArray names;

            for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
                names.add (file.getFileName());

            names.sort (false);
            return names;
        }
    };

    bool exchange (const juce::File& a, const juce::File& b)
    {
        return ::renameat2 (AT_FDCWD, a.getFullPathName().toRawUTF8(), AT_FDCWD, b.getFullPathName().toRawUTF8(),
                            RENAME_EXCHANGE) == 0;
    }
}

TEST_F (HeldLibraryTest, AnAddAfterTheFolderWasMovedOrSwappedLandsInTheFolderThePageOpened)
{
    struct Case
    {
        const char* what;
        std::function<bool (HeldLibraryTest&)> meanwhile;
        juce::File (HeldLibraryTest::* openedFolderNow)() const;
    };

    const Case cases[] {
        { "the folder moved away",
          [] (auto& t) { return t.shared().moveFileTo (t.movedAway()); },
          &HeldLibraryTest::movedAway },
        { "the folder moved away and another made at its name",
          [] (auto& t) { return t.shared().moveFileTo (t.movedAway()) && t.shared().createDirectory(); },
          &HeldLibraryTest::movedAway },
        { "the folder swapped with another in one step",
          [] (auto& t) { return t.another().createDirectory() && exchange (t.shared(), t.another()); },
          &HeldLibraryTest::another },
        { "the folder moved away and a link to another put at its name",
          [] (auto& t) { return t.shared().moveFileTo (t.movedAway()) && t.another().createDirectory()
                                && t.another().createSymbolicLink (t.shared(), true); },
          &HeldLibraryTest::movedAway },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_NO_FATAL_FAILURE (linkToTheSharedLibrary ({ "Shared" }));
        ASSERT_TRUE (c.meanwhile (*this));
        const auto atItsPath = shared().exists() ? namesInFolder (shared()) : juce::StringArray();

        addCurrent (*page, "Mine");
        EXPECT_EQ (told(), "The folder this page opened Lib.zt6arrlib in is no longer at " + shared().getFullPathName()
                           + ": what you change here is saved to it still, "
                           + (shared().isDirectory() ? "and not to the folder now at that path. Close the library window and open "
                                                       "it again to reach that one."
                                                     : "wherever it was moved; nothing stands at that path now."));
        addCurrent (*page, "Again");
        EXPECT_EQ (told(), "") << "told once";
        EXPECT_EQ (namesIn ((this->*c.openedFolderNow)().getChildFile ("Lib.zt6arrlib")), juce::StringArray ({ "Shared", "Mine", "Again" }))
            << "the folder the page opened holds the changes";
        EXPECT_EQ (shared().exists() ? namesInFolder (shared()) : juce::StringArray(), atItsPath)
            << "nothing written where the folder's path leads now";
        leave();

        for (const auto& folder : { shared(), movedAway(), another() })
            ASSERT_TRUE (folder.isSymbolicLink() ? folder.deleteFile() : (! folder.exists() || folder.deleteRecursively()));

        getLibraryFile().deleteFile();
    }
}

// A folder removed while the page is open, or before it opens, is told as
// not there, once a page: the changes wait in the user's own folder, and no
// page makes the folder again.
TEST_F (HeldLibraryTest, AFolderRemovedIsToldAsNotThereAndNeverMadeAgain)
{
    const auto usersFolder = getLibraryFile().getParentDirectory();
    const auto notThere = "The library could not be saved to Lib.zt6arrlib: its folder is not there: it was removed or moved away. "
                          "Your changes wait in your folder " + usersFolder.getFullPathName() + " until they can be saved to it.";

    ASSERT_NO_FATAL_FAILURE (linkToTheSharedLibrary ({ "Shared" }));
    ASSERT_TRUE (shared().deleteRecursively());

    addCurrent (*page, "Mine");
    EXPECT_EQ (told(), notThere) << "while the page is open";
    EXPECT_FALSE (shared().exists());
    EXPECT_EQ (waitingFiles().size(), 1);
    leave();

    build();
    EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: its folder is not there: it was removed or moved away. "
                       "Changes that wait are saved to it once it can be read.")
        << "the change that waits is not taken up";
    addCurrent (*page, "Later");
    EXPECT_EQ (told(), notThere);
    EXPECT_EQ (waitingFiles().size(), 2) << "the first page's, and this page's own";
    EXPECT_FALSE (shared().exists());
}

// A folder removed while the page is open and made again at its path: the
// page keeps holding the folder it opened, which is gone. It tells that once,
// and again only where there is more to tell: that closing the library window
// and opening it again reaches the folder now at the path. A page opened
// anew does, over no library, and its first change makes one there, with the
// changes that waited meanwhile.
TEST_F (HeldLibraryTest, AFolderMadeAgainIsToldOnceAsReachedByOpeningTheWindowAgain)
{
    ASSERT_NO_FATAL_FAILURE (linkToTheSharedLibrary ({ "Shared" }));
    ASSERT_TRUE (shared().deleteRecursively());

    addCurrent (*page, "Gone");
    EXPECT_TRUE (told().contains ("its folder is not there"));
    addCurrent (*page, "Still gone");
    EXPECT_EQ (told(), "") << "told once while nothing changed";

    ASSERT_TRUE (shared().createDirectory());
    addCurrent (*page, "Made again");
    const auto toldOfIt = told();
    EXPECT_TRUE (toldOfIt.contains ("close the library window and open it again")) << toldOfIt;
    EXPECT_FALSE (toldOfIt.contains ("its folder is not there")) << toldOfIt;
    EXPECT_TRUE (toldOfIt.contains ("Your changes wait in your folder")) << toldOfIt;
    addCurrent (*page, "Once more");
    EXPECT_EQ (told(), "") << "told once";
    EXPECT_EQ (namesInFolder (shared()), juce::StringArray()) << "nothing written in the folder made again";

    leave();
    build();
    EXPECT_EQ (told(), "Changes that wait are saved to it with your next change here, which makes it.");
    addCurrent (*page, "Next");
    EXPECT_EQ (told(), "4 changes that waited while Lib.zt6arrlib could not be saved are in it now.");
    const auto saved = namesIn (shared().getChildFile ("Lib.zt6arrlib"));

    for (const auto* added : { "Gone", "Still gone", "Made again", "Once more", "Next" })
        EXPECT_TRUE (saved.contains (added)) << added << " is not in " << saved.joinIntoString (", ");
}

// The user's own folder, which holds the library where no link leads
// elsewhere, renamed while the page is open: the page's writes go to the
// folder it opened, as an instance's do, and it says so once. Removed and
// made again: they go to the folder at its path now, and it says that once.
TEST_F (HeldLibraryTest, TheUsersOwnFolderMovedOrMadeAgainIsToldOnce)
{
    const auto usersFolder = getLibraryFile().getParentDirectory();

    struct Case
    {
        const char* what;
        std::function<bool (const juce::File& folder, const juce::File& movedAway)> meanwhile;
        bool pageWritesToTheMovedOne;
        juce::String toldOfIt;
    };

    const Case cases[] {
        { "renamed",
          [] (const juce::File& folder, const juce::File& moved) { return folder.moveFileTo (moved); },
          true, "The folder this page opened Lib.zt6arrlib in is no longer at " + usersFolder.getFullPathName()
                    + ": what you change here is saved to it still, wherever it was moved; nothing stands at that path now." },
        { "removed and made again",
          [] (const juce::File& folder, const juce::File&) { return folder.deleteRecursively() && folder.createDirectory(); },
          false, "The folder this page opened Lib.zt6arrlib in, " + usersFolder.getFullPathName()
                     + ", was removed: what you change here is saved to the folder at that path now." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "Own" })));
        build();
        ASSERT_EQ (told(), "");

        ASSERT_TRUE (c.meanwhile (usersFolder, movedAway()));
        addCurrent (*page, "Mine");
        EXPECT_EQ (told(), c.toldOfIt);
        addCurrent (*page, "Again");
        EXPECT_EQ (told(), "") << "told once";

        const auto written = c.pageWritesToTheMovedOne ? movedAway() : usersFolder;
        EXPECT_EQ (namesIn (written.getChildFile ("Lib.zt6arrlib")), juce::StringArray ({ "Own", "Mine", "Again" }))
            << "the page's whole list, in the folder its writes go to";
        leave();

        ASSERT_TRUE (! movedAway().exists() || movedAway().deleteRecursively());
        ASSERT_TRUE (! usersFolder.exists() || usersFolder.deleteRecursively());
    }
}

// A walk of the library's path refused for a cause that says nothing of the
// folder (as many files open as the program may hold) is never taken for the
// folder moved from its path.
TEST_F (HeldLibraryTest, AWalkRefusedForTooManyFilesOpenIsNotTakenForTheFolderMoved)
{
    ASSERT_NO_FATAL_FAILURE (linkToTheSharedLibrary ({ "Shared" }));
    HeldLibrary held (getLibraryFile());
    ASSERT_TRUE (held.file().isReached());
    bool moved = true;

    {
        const ScopedOpenFilesLimit limit (1);

        if (! limit.isLimited())
            GTEST_SKIP() << "the open files of this process cannot be limited";

        moved = held.folderMovedFromItsPath();
    }

    EXPECT_FALSE (moved);
    ASSERT_TRUE (shared().moveFileTo (movedAway()));
    EXPECT_TRUE (held.folderMovedFromItsPath()) << "once it did move";
}
