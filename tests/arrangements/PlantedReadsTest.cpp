#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/LibraryPageRig.h"
#include "support/ChildAsUser.h"
#include "support/FileState.h"
#include "support/SharedFolderSetUp.h"

// A member of a shared folder's group moves the group's library aside and
// puts at its name a link to a private library of another member's, who may
// read it; or the folder is that member's own, who then closes it so that no
// one may make files there (until its owner opens it again, as it may at any
// moment). The other member's page never shows the private entries, and they
// never reach any file of the shared folder: not while the link stands, not
// once it goes while the page is open (with the group's library back in its
// place or nothing there, the folder open again), not once it goes between
// pages. The page says in one line why it did not open the library: whose
// link it met where, and who may remove it.
namespace
{
    using namespace SharedFolderSetUp;

    class PlantedReads : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        void SetUp() override
        {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root may give a link to another user";

            const auto ids = idsOfNoOne (2);
            member = ids[0];
            group = ids[1];
            leave();
        }

        // Who owns the shared folder, and its mode once the link is planted.
        struct Folder
        {
            const char* what;
            bool members;
            mode_t modeAfter;
        };

        // The group's library moved aside by the member, and the link planted in its place.
        void plant (const Folder& folder)
        {
            ASSERT_TRUE (folderOf (shared, folder.members ? member : 0, group, 02770));
            ASSERT_TRUE (folderOf (privateFolder, 0, 0, 0700));
            ASSERT_TRUE (replaceFileContent (privateLibrary, imageOf ({ "Private one", "Private two" })));
            ASSERT_EQ (::chmod (privateLibrary.getFullPathName().toRawUTF8(), 0600), 0);
            privateBefore = FileState::of (privateLibrary);

            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "Shared" })));
            ASSERT_TRUE (give (getLibraryFile(), member, group));
            ASSERT_TRUE (getLibraryFile().moveFileTo (movedAside));
            ASSERT_TRUE (link (privateLibrary, getLibraryFile(), member, group));
            ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), folder.modeAfter), 0);
        }

        void linkGoes (bool groupsLibraryBack) const
        {
            ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 02770), 0);
            ASSERT_EQ (::unlink (getLibraryFile().getFullPathName().toRawUTF8()), 0);

            if (groupsLibraryBack)
                ASSERT_TRUE (movedAside.moveFileTo (getLibraryFile()));
        }

        void expectNoPrivateEntryAnywhere()
        {
            if (page != nullptr)
                for (const auto& row : rowNames())
                    EXPECT_FALSE (row.startsWith ("Private")) << "shown: " << row;

            EXPECT_EQ (filesHolding (shared, "Private").joinIntoString (", "), "") << "files holding private entries";
            EXPECT_TRUE (FileState::of (privateLibrary) == privateBefore) << "the private library stands as it was";
            EXPECT_EQ (privateFolder.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), 1)
                << "nothing made beside the private library (a lock file, a backup)";
        }

        // What the page says of the member's link at the library's name, by
        // the member's number (no name is known for it), a sentence begun
        // with a capital.
        juce::String notOpened() const
        {
            const auto number = juce::String ((int) member);
            return "Lib.zt6arrlib was not opened: it is reached through " + getLibraryFile().getFullPathName() + ", a link of user "
                   + number + "'s that could lead anywhere its owner chooses. User " + number + ", or the owner of "
                   + shared.getFullPathName() + ", may remove that link.";
        }

        const juce::File shared = getLibraryFile().getParentDirectory();
        const juce::File movedAside = shared.getChildFile ("Lib moved.zt6arrlib");
        const juce::File privateFolder = home.home().getChildFile ("private");
        const juce::File privateLibrary = privateFolder.getChildFile ("Lib.zt6arrlib");
        FileState privateBefore;
        uid_t member = 0;
        gid_t group = 0;
    };
}

TEST_F (PlantedReads, NeverShowPrivateEntriesNorPutThemInTheSharedFolder)
{
    struct Case
    {
        const char* what;
        std::function<void()> meanwhile;   // after the first page opened, before ADD
        juce::StringArray libraryAfterAdd;               // none: the write is refused
    };

    const Case cases[] {
        { "the link stands", [] {}, {} },
        { "the link goes, the group's library back in its place, while the page is open",
          [this] { linkGoes (true); }, { "Shared", "Mine" } },
        { "the link goes, nothing in its place, while the page is open",
          [this] { linkGoes (false); }, { "Mine" } },
        { "the link goes between pages",
          [this] { leave(); linkGoes (true); build(); EXPECT_EQ (rowNames().joinIntoString (", "), "Shared"); },
          { "Shared", "Mine" } },
    };

    const Folder folders[] {
        { "root's folder, 2770",                                           false, 02770 },
        { "the member's folder, closed to 0555 once the link is planted", true,  0555 },
        { "the member's folder, closed to 2555 once the link is planted", true,  02555 },
    };

    for (const auto& folder : folders)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE (juce::String (folder.what) + ": " + c.what);
            plant (folder);
            build();
            EXPECT_EQ (told(), notOpened());
            expectNoPrivateEntryAnywhere();

            c.meanwhile();
            addCurrent (*page, "Mine");
            const auto toldAfterAdd = told();
            expectNoPrivateEntryAnywhere();

            if (c.libraryAfterAdd.isEmpty())
                EXPECT_TRUE (toldAfterAdd.contains ("that could lead anywhere its owner chooses")) << toldAfterAdd;
            else
                EXPECT_EQ (namesIn (getLibraryFile()).joinIntoString (", "), c.libraryAfterAdd.joinIntoString (", "));

            leave();
            expectNoPrivateEntryAnywhere();

            build();
            told();
            expectNoPrivateEntryAnywhere();
            leave();
            ClosedLibraryPages::takeUp (getLibraryFile());

            for (const auto& file : shared.findChildFiles (juce::File::findFiles, false, "*Lib*"))
                ASSERT_TRUE (file.deleteFile());

            ASSERT_TRUE (privateFolder.deleteRecursively());
        }
    }
}

// A member's link at the library's name in the group's folder that leads into
// folders of the user's home not there yet: the page says at its opening that
// it did not open the library and why, and neither it nor a write makes those
// folders (which would be the user's, and mislead the next reader).
TEST_F (PlantedReads, ALinkIntoMissingFoldersOfTheUsersOwnIsToldAtTheOpeningAndMakesNothing)
{
    const auto missing = home.home().getChildFile ("newdir");
    ASSERT_TRUE (folderOf (shared, 0, group, 02770));
    getLibraryFile().deleteFile();
    ASSERT_TRUE (link (missing.getChildFile ("sub/Lib.zt6arrlib"), getLibraryFile(), member, group));

    build();
    EXPECT_EQ (told(), notOpened());
    EXPECT_FALSE (missing.exists()) << "made as the page opened";

    addCurrent (*page, "Mine");
    const auto toldAfterAdd = told();
    EXPECT_TRUE (toldAfterAdd.contains ("that could lead anywhere its owner chooses")) << toldAfterAdd;
    leave();
    EXPECT_FALSE (missing.exists()) << "made by a write";
    ClosedLibraryPages::takeUp (getLibraryFile());
}

// The user's own link leads to the group's library; a member puts a link of
// their own at the library's name in the group's folder, while the user's
// page is open, then before the next one opens. Each page names that link,
// not the user's own, and who may remove it.
TEST_F (PlantedReads, AMembersLinkInTheGroupsFolderIsNamedWithWhoMayRemoveIt)
{
    const auto studio = home.home().getChildFile ("studio");
    const auto groupsLibrary = studio.getChildFile ("Lib.zt6arrlib");
    ASSERT_TRUE (folderOf (studio, 0, group, 02770));
    ASSERT_TRUE (replaceFileContent (groupsLibrary, imageOf ({ "Shared" })));
    ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory());
    ASSERT_TRUE (groupsLibrary.createSymbolicLink (getLibraryFile(), true));

    build();
    EXPECT_EQ (told(), "");
    ASSERT_TRUE (groupsLibrary.moveFileTo (studio.getChildFile ("Lib moved.zt6arrlib")));
    ASSERT_TRUE (link (studio.getChildFile ("Lib moved.zt6arrlib"), groupsLibrary, member, group));

    const auto number = juce::String ((int) member);
    const auto whoseLink = "a link of user " + number + "'s that could lead anywhere its owner chooses. User " + number
                         + ", or the owner of " + studio.getFullPathName() + ", may remove that link.";
    addCurrent (*page, "Mine");
    EXPECT_EQ (told().upToFirstOccurrenceOf (" Your changes", false, false),
               "The library could not be saved to Lib.zt6arrlib: " + groupsLibrary.getFullPathName() + ", where it was, is now "
               + whoseLink);
    leave();
    ClosedLibraryPages::takeUp (getLibraryFile());

    build();
    EXPECT_EQ (told().upToFirstOccurrenceOf (" Changes that wait", false, false),
               "Lib.zt6arrlib was not opened: it is reached through " + groupsLibrary.getFullPathName() + ", " + whoseLink);
    leave();
    ClosedLibraryPages::takeUp (getLibraryFile());
}
