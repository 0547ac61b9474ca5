#include <gtest/gtest.h>

#include <fcntl.h>
#include <functional>
#include <iterator>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "core/FileContent.h"
#include "core/PlainFile.h"
#include "core/ReachedFile.h"
#include "support/ChildAsUser.h"
#include "support/ScopedOrdinaryRights.h"
#include "support/ScopedTempHome.h"
#include "support/SharedFolderSetUp.h"
#include "support/UnlistableFolders.h"

// Which links the walk to a file follows, judged on who owns what, whatever
// the modes of the folders: a link the walker or root owns, and another
// user's link that leads to that user's folder or a name in one, whoever
// owns the file there. The links stand in a folder of root's that no one
// else may make files in, as a folder's owner may leave one after planting
// links there; the walker is a user of its own, with ids no account holds,
// so only root may run it.
TEST (ReachedFile, FollowsALinkOnlyIntoWhatItsOwnerRulesUnlessTheWalkerOrRootOwnsIt)
{
    using namespace SharedFolderSetUp;

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give links to other users and walk as another";

    ScopedTempHome home;
    const auto links = home.home().getChildFile ("links");

    if (! reachableByAnyone (links))
        GTEST_SKIP() << "a folder above " << links.getFullPathName() << " is closed to other users";

    const auto ids = idsOfNoOne (2);
    const UserIdentity walker { ids[0], ids[0], {}, 022 };
    const uid_t other = ids[1];

    const auto users = home.home().getChildFile ("user"), others = home.home().getChildFile ("other");
    const auto usersFile = users.getChildFile ("private.txt"), othersFile = others.getChildFile ("theirs.txt");
    const auto usersFileInOthersFolder = others.getChildFile ("users.txt");
    ASSERT_TRUE (folderOf (links, 0, 0, 0755));
    ASSERT_TRUE (folderOf (users, walker.uid, walker.gid, 0700));
    ASSERT_TRUE (folderOf (others, other, other, 0755));

    const std::pair<juce::File, uid_t> files[] { { usersFile, walker.uid }, { othersFile, other }, { usersFileInOthersFolder, walker.uid } };

    for (const auto& [file, owner] : files)
        ASSERT_TRUE (file.create().wasOk() && give (file, owner, owner));

    ASSERT_TRUE (link (usersFile, others.getChildFile ("to user's"), other, other));
    ASSERT_TRUE (link (othersFile, others.getChildFile ("to theirs"), other, other));

    struct Case
    {
        const char* what;
        const char* path;      // in the links folder, where the link stands
        juce::File named;      // what the link names
        uid_t owner;           // the link's
        juce::File reaches;    // none: refused as a link another user could have put there
    };

    const Case cases[] {
        { "the walker's own link to its private file", "own", usersFile, walker.uid, usersFile },
        { "root's link to the walker's private file", "root's", usersFile, 0, usersFile },
        { "another's link to that user's file", "to theirs", othersFile, other, othersFile },
        { "another's link to the walker's private file", "to user's", usersFile, other, {} },
        { "another's link to a missing name in the walker's folder", "to missing", users.getChildFile ("new.txt"), other, {} },
        { "another's link to that user's folder, the path going on to that user's file", "folder/theirs.txt",
          others, other, othersFile },
        // That user may rename any file in that folder already: the link
        // leads nowhere that user does not rule.
        { "another's link that leads through that user's folder on to the walker's file there", "through",
          usersFileInOthersFolder, other, usersFileInOthersFolder },
        { "another's link to that user's folder, the path going on to the walker's file there", "folder/users.txt",
          others, other, usersFileInOthersFolder },
        { "another's link to a link of that user's to the walker's file", "hop to user's",
          others.getChildFile ("to user's"), other, {} },
        { "the walker's own link to another's link to that user's file", "own hop to theirs",
          others.getChildFile ("to theirs"), walker.uid, othersFile },
    };

    juce::StringArray paths;

    for (const auto& c : cases)
    {
        const auto path = links.getChildFile (c.path);
        const auto linkAt = path.getParentDirectory() == links ? path : path.getParentDirectory();

        if (! linkAt.isSymbolicLink())
            ASSERT_TRUE (link (c.named, linkAt, c.owner, c.owner)) << c.what;

        paths.add (path.getFullPathName());
    }

    ChildAsUser walk ([&paths]
    {
        juce::StringArray reached;

        for (const auto& path : paths)
        {
            const auto file = ReachedFile::reach (juce::File (path));
            reached.add (file.isReached() ? file.path().getFullPathName()
                                          : "refused: " + juce::String ((int) file.problem()));
        }

        return reached.joinIntoString ("\n");
    }, walker);

    ASSERT_EQ (walk.finish (60000), 0) << walk.output();
    const auto reached = juce::StringArray::fromLines (walk.output());
    ASSERT_EQ (reached.size(), (int) std::size (cases)) << walk.output();

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        const auto expected = c.reaches == juce::File() ? "refused: " + juce::String ((int) FileProblem::plantedLink)
                                                        : c.reaches.getFullPathName();
        EXPECT_EQ (reached[(int) i], expected) << c.what;
    }
}

// Another user's link at the library's name that leads into folders not
// there yet is judged before any is made: where the folder that would hold
// them is not that user's, it is refused to a reader and a writer alike; and a
// writer makes none even in that user's own folder, since a folder the walker
// makes is the walker's, where that user's link may not lead.
TEST (ReachedFile, AnotherUsersLinkIntoMissingFoldersIsJudgedBeforeAnyFolderIsMadeOnItsWay)
{
    using namespace SharedFolderSetUp;

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a link to another user";

    ScopedTempHome home;
    const uid_t other = idsOfNoOne (1)[0];
    const auto links = home.home().getChildFile ("links"), others = home.home().getChildFile ("other");
    ASSERT_TRUE (links.createDirectory());
    ASSERT_TRUE (folderOf (others, other, other, 0755));

    struct Case
    {
        const char* what;
        juce::File folder;      // where the missing folders would be
        FileProblem whyNotRead;
    };

    const Case cases[] {
        { "into the walker's own folder", home.home(), FileProblem::plantedLink },
        { "into that user's folder", others, FileProblem::missing },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto missing = c.folder.getChildFile ("new");
        const auto at = links.getChildFile ("Lib.zt6arrlib");
        ASSERT_TRUE (link (missing.getChildFile ("sub/Lib.zt6arrlib"), at, other, other));

        EXPECT_EQ (ReachedFile::reach (at).problem(), c.whyNotRead);
        EXPECT_EQ (ReachedFile::reach (at, ReachedFile::Folders::madeWhenMissing).problem(), FileProblem::plantedLink);
        EXPECT_FALSE (missing.exists()) << "made on the way of the link";

        ASSERT_EQ (::unlink (at.getFullPathName().toRawUTF8()), 0);
        missing.deleteRecursively();
    }
}

// A group's folder kept by one of its members (an ordinary user), with a link
// of that member's to the library beside it that the others link to: the link
// is followed whoever wrote the library last, as a write leaves it the
// writer's, and whether or not it is there yet. A second name of a file
// kept elsewhere is refused, even where that file is the admin's: whose the
// file is no longer decides, and its other name may be anyone's file.
TEST (ReachedFile, AFolderOwnersLinkIsFollowedWhoeverWroteTheFileButNotToASecondNameOfAFile)
{
    using namespace SharedFolderSetUp;

    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give links and files to other users";

    ScopedTempHome home;
    const auto ids = idsOfNoOne (3);
    const uid_t admin = ids[0], member = ids[1];
    const gid_t group = ids[2];

    const auto folder = home.home().getChildFile ("group");
    const auto library = folder.getChildFile ("Lib.zt6arrlib"), current = folder.getChildFile ("Current.zt6arrlib");
    const auto elsewhere = home.home().getChildFile ("elsewhere/Kept.zt6arrlib");
    const auto walkersLink = home.home().getChildFile ("Mine.zt6arrlib");
    ASSERT_TRUE (folderOf (folder, admin, group, 02770));
    ASSERT_TRUE (elsewhere.create().wasOk() && give (elsewhere, admin, group));
    ASSERT_EQ (::symlink ("Lib.zt6arrlib", current.getFullPathName().toRawUTF8()), 0);
    ASSERT_TRUE (give (current, admin, group));
    ASSERT_TRUE (link (current, walkersLink, 0, 0));

    struct Case
    {
        const char* what;
        std::function<bool()> put;   // what stands at the library's name
        bool followed;
    };

    const Case cases[] {
        { "the admin's file", [&] { return library.create().wasOk() && give (library, admin, group); }, true },
        { "a member's file, as a member's write leaves it",
          [&] { return library.create().wasOk() && give (library, member, group); }, true },
        { "nothing yet", [] { return true; }, true },
        { "a second name of a file of the admin's kept elsewhere",
          [&] { return ::link (elsewhere.getFullPathName().toRawUTF8(), library.getFullPathName().toRawUTF8()) == 0; },
          false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (c.put());
        const auto reached = ReachedFile::reach (walkersLink);

        if (c.followed)
            EXPECT_EQ (reached.path().getFullPathName(), library.getFullPathName()) << (int) reached.problem();
        else
            EXPECT_EQ (reached.problem(), FileProblem::plantedLink);

        library.deleteFile();
    }
}

// A folder on the way that the user may pass through but not list (a home
// folder of 0711, say) is held like any other, where the system can open a
// folder for passing through alone: the file in it is read and written.
TEST (ReachedFile, AFolderTheUserMayOnlyPassThroughIsHeldOnTheWay)
{
    ScopedTempHome home;
    const auto passage = home.home().getChildFile ("passage");
    const auto file = passage.getChildFile ("inner/Lib.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (file, juce::MemoryBlock ("kept", 4)));
    ASSERT_EQ (::chmod (passage.getFullPathName().toRawUTF8(), 0111), 0);

    struct OpenedAgain
    {
        const juce::File folder;
        ~OpenedAgain() { ::chmod (folder.getFullPathName().toRawUTF8(), 0755); }
    } openedAgain { passage };

    const ScopedOrdinaryRights asAnyUser;
    const int listed = ::open (passage.getFullPathName().toRawUTF8(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);

    if (listed >= 0)
    {
        ::close (listed);
        GTEST_SKIP() << "this process lists any folder whatever its mode";
    }

    const auto reached = ReachedFile::reach (file);

    if (! ZT6_HOLDS_UNLISTABLE_FOLDERS)
    {
        EXPECT_EQ (reached.problem(), FileProblem::denied) << "the walk opens the folder for reading";
        GTEST_SKIP() << WHY_NO_UNLISTABLE_FOLDER_IS_HELD;
    }

    EXPECT_TRUE (reached.isReached()) << (int) reached.problem();
    EXPECT_TRUE (PlainFile::open (reached, O_RDONLY).isOpen());
    EXPECT_TRUE (replaceFileContent (file, juce::MemoryBlock ("written", 7)));
}
