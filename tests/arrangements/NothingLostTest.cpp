#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/KilledLibraryPage.h"
#include "arrangements/LibraryPageRig.h"
#include "support/FileCallPause.h"
#include "support/ScopedOrdinaryRights.h"

// What the user changed on a library page survives the program, in the
// library or in a waiting file in the user's own folder that the next page
// takes up, wherever the library may not take it; where nothing can keep it,
// the page says, while it is open, how many changes are not saved.
namespace
{
    class NothingLostTest : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        void deleteOnPage (const juce::String& name)
        {
            pickRow (rowNames().indexOf (name));
            press (LibClass::remove);
            answer (TextInputCont::ok);
        }

        // The program ends, with whatever it knew; a new one starts.
        void newProgram()
        {
            leave();
            processor.reset();
            ClosedLibraryPages::takeUp (getLibraryFile());
            processor = std::make_unique<VelmarAudioProcessor>();
        }

        const juce::File shared = home.home().getChildFile ("shared");
        const juce::File sharedLibrary = shared.getChildFile ("Lib.zt6arrlib");
    };
}

// A member's library is a link to a library in a folder the member may not
// write (another user's 0755 folder): the changes go to the member's own folder,
// the page says so, and the next page of a new program takes them up once
// the folder lets the member write.
TEST_F (NothingLostTest, ChangesAFolderMayNotTakeWaitInTheUsersOwnFolderAndAreTakenUpLater)
{
    leave();
    ASSERT_TRUE (replaceFileContent (sharedLibrary, imageOf ({ "A", "B" })));
    ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory());
    ASSERT_EQ (::symlink (sharedLibrary.getFullPathName().toRawUTF8(), getLibraryFile().getFullPathName().toRawUTF8()), 0);
    ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 0555), 0);

    {
        const ScopedOrdinaryRights asAnyUser;
        build();
        EXPECT_EQ (told(), "");

        const auto keptInOwnFolder = "The library could not be saved to Lib.zt6arrlib: you may not write in its folder. "
                                     "Your changes wait in your folder " + getLibraryFile().getParentDirectory().getFullPathName()
                                   + " until they can be saved to it.";
        addCurrent (*page, "Mine");
        EXPECT_EQ (told(), keptInOwnFolder);
        deleteOnPage ("A");
        EXPECT_EQ (told(), "") << "told once";
        newProgram();
    }

    ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 0755), 0);
    EXPECT_EQ (namesIn (sharedLibrary), juce::StringArray ({ "A", "B" })) << "the folder took nothing";

    build();
    EXPECT_EQ (told(), "2 changes that waited while Lib.zt6arrlib could not be saved are in it now.");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "B", "Mine" }));
    EXPECT_EQ (namesIn (sharedLibrary), rowNames());
    EXPECT_TRUE (waitingFiles().isEmpty()) << "the waiting file goes once the library holds it";
}

// A disk so full that neither the library nor a waiting file takes the change:
// the page says at each change how many are not saved, before it goes; once
// the disk has room, that they are saved.
TEST_F (NothingLostTest, OnAFullDiskThePageSaysHowManyChangesAreNotSavedAndThenThatTheyAre)
{
    reopenOver (imageOf ({ "A", "B" }));

    {
        const FileCallPause::SyncsFail full (ENOSPC);

        addCurrent (*page, "One");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: the disk is full. 1 change is not saved.");
        addCurrent (*page, "Two");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: the disk is full. 2 changes are not saved.");
        deleteOnPage ("A");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: the disk is full. 3 changes are not saved.");
    }

    addCurrent (*page, "Three");
    EXPECT_EQ (told(), "The changes that were not saved are in Lib.zt6arrlib now.");
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "B", "One", "Two", "Three" }));
    addCurrent (*page, "Four");
    EXPECT_EQ (told(), "") << "told once";
}

// A write lists no folder where nothing changed in it: on a network folder,
// every change would pay for a listing.
TEST_F (NothingLostTest, AChangeOnThePageListsNoFolder)
{
    reopenOver (imageOf ({ "A" }));
    addCurrent (*page, "First");
    const FileCallPause::ListingsCounted listings;

    for (const auto* name : { "Second", "Third", "Fourth" })
        addCurrent (*page, name);

    EXPECT_EQ (listings.count(), 0);
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "First", "Second", "Third", "Fourth" }));
}

// Another process holds the library while the user adds entries on a page
// of a program that is then killed, its write never made: the entries wait
// on disk as each was added, and the next page takes them up.
TEST_F (NothingLostTest, EntriesAddedWhileAnotherWriterHoldsTheLibraryOutliveTheirProgramKilled)
{
    reopenOver (imageOf ({ "A" }));
    leave();

    {
        const WriterLock otherWriter (getLibraryFile());
        ASSERT_TRUE (otherWriter.isHeld());
        const auto killed = KilledLibraryPage::run (getLibraryFile(), 0, { "X1", "X2", "X3" });
        ASSERT_TRUE (killed.added) << killed.output;
        EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A" })) << "nothing written while held";
    }

    build();
    EXPECT_EQ (told(), "3 changes that waited while Lib.zt6arrlib could not be saved are in it now.");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "A", "X1", "X2", "X3" }));
    EXPECT_EQ (namesIn (getLibraryFile()), rowNames());
}
