#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/LibraryPageRig.h"
#include "core/WriterLock.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedOrdinaryRights.h"
#include "support/ScopedUmask.h"
#include "support/ScopedUnreadableFile.h"

// A library file the user linked elsewhere (a synced folder) or made private
// keeps that through every write of the library page: the page's own write
// after ADD CURRENT, and SAVE onto the default file or onto a file of the
// user's.
namespace
{
    class LibraryLinksAndModesTest : public ::testing::Test, public LibraryPageRig
    {
    public:
        static mode_t modeOf (const juce::File& file)
        {
            struct stat info {};
            ::stat (file.getFullPathName().toRawUTF8(), &info);
            return info.st_mode & 07777;
        }

        void saveTo (const juce::File& file)
        {
            chooser.answer = file;
            press (LibClass::save);
        }

        // A folder of the user's elsewhere (a synced one), that a link at a
        // library's name may lead into.
        juce::File synced() const { return home.home().getChildFile ("synced"); }

        // Where a write to the library at `name` lands: at the name, or, where
        // it is linked, at the file of that name in the synced folder.
        juce::File whereWritesLand (const juce::File& name, bool linked) const
        {
            return linked ? synced().getChildFile (name.getFileName()) : name;
        }

        // Writes a library of `names` where writes to `name` land, and the
        // link there where it is linked.
        void putLibrary (const juce::File& name, bool linked, const juce::StringArray& names)
        {
            const auto real = whereWritesLand (name, linked);
            ASSERT_TRUE (real.getParentDirectory().createDirectory());
            ASSERT_TRUE (replaceFileContent (real, imageOf (names)));

            if (linked)
                ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(), name.getFullPathName().toRawUTF8()), 0);
        }
    };
}

TEST_F (LibraryLinksAndModesTest, ALinkedOrPrivateLibraryStaysSoThroughEveryWriteOfThePage)
{
    const auto usersFile = home.home().getChildFile ("Mine.zt6arrlib");

    struct Case
    {
        const char* what;
        juce::File file;    // the file the write goes to, as the page names it
        std::function<void (LibraryLinksAndModesTest&)> write;
    };

    const Case cases[] {
        { "ADD CURRENT",             getLibraryFile(), [] (auto& t) { addCurrent (*t.page, "Added"); } },
        { "SAVE onto the default",   getLibraryFile(), [] (auto& t) { addCurrent (*t.page, "Added");
                                                                       t.saveTo (getLibraryFile()); } },
        { "SAVE onto a user's file", usersFile,        [] (auto& t) { addCurrent (*t.page, "Added");
                                                                       t.saveTo (t.home.home().getChildFile ("Mine.zt6arrlib")); } },
    };

    for (const auto& c : cases)
    {
        for (const bool linked : { false, true })
        {
            SCOPED_TRACE (c.what);
            const auto real = whereWritesLand (c.file, linked);
            ASSERT_NO_FATAL_FAILURE (putLibrary (c.file, linked, { "Kept" }));
            ASSERT_EQ (::chmod (real.getFullPathName().toRawUTF8(), 0600), 0);

            leave();
            build();
            c.write (*this);

            const auto how = juce::String (c.what) + (linked ? ", linked" : ", private");
            EXPECT_EQ (told(), "") << how;
            EXPECT_TRUE (rowNames().contains ("Added")) << how;
            EXPECT_EQ (namesIn (real), rowNames()) << how << ": the file the link names holds the list";
            EXPECT_EQ (c.file.isSymbolicLink(), linked) << how;
            EXPECT_EQ (modeOf (real), 0600u) << how;
            leave();

            c.file.deleteFile();
            real.deleteFile();
            getLibraryFile().deleteFile();
            build();
        }
    }
}

// A library linked elsewhere that cannot be read (too large) is backed up
// beside the file the link names, the backup named with its folder, and the
// new list goes into that file: the link stays a link. A loop of links is
// left as it stands, and the write is told as failed.
TEST_F (LibraryLinksAndModesTest, ALinkedLibraryThatCannotBeReadIsBackedUpWhereItLiesAndALoopIsLeftAsItStands)
{
    ASSERT_TRUE (synced().createDirectory());
    const auto link = getLibraryFile();
    const auto namesBeside = [] (const juce::File& folder)
    {
        return folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*L*").size()
             + folder.findChildFiles (juce::File::findFilesAndDirectories, false, ".*").size();
    };

    {
        SCOPED_TRACE ("Lib.zt6arrlib -> loop -> Lib.zt6arrlib");
        const auto loop = synced().getChildFile ("Loop");
        leave();
        ASSERT_EQ (::symlink (loop.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
        ASSERT_EQ (::symlink (link.getFullPathName().toRawUTF8(), loop.getFullPathName().toRawUTF8()), 0);
        build();
        EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: the links that lead to it go round in a circle.");
        addCurrent (*page, "Added");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: the links that lead to it go round in a circle. "
                           "Your changes wait in your folder " + link.getParentDirectory().getFullPathName()
                           + " until they can be saved to it.");
        leave();

        EXPECT_EQ (link.getLinkedTarget(), loop) << "the loop stands as it stood";
        EXPECT_EQ (loop.getLinkedTarget(), link);
        EXPECT_EQ (namesBeside (synced()), 1) << "nothing kept or written beside the loop";

        // The change waits in the user's own folder, beside the link, for the next page.
        const auto keptInUsersFolder = link.getParentDirectory().findChildFiles (juce::File::findFiles, false, "Lib waiting *");
        ASSERT_EQ (keptInUsersFolder.size(), 1);
        EXPECT_EQ (namesBeside (link.getParentDirectory()), 2) << "nothing else kept or written beside the link";
        ASSERT_TRUE (keptInUsersFolder[0].deleteFile());
        link.deleteFile();
        loop.deleteFile();
    }

    const auto real = synced().getChildFile ("L.zt6arrlib"), backup = synced().getChildFile ("L backup.zt6arrlib");
    leave();

    ASSERT_TRUE (replaceFileContent (real, imageOf ({ "Kept" })));
    ASSERT_EQ (::truncate (real.getFullPathName().toRawUTF8(), LibraryFile::largestFile + 1), 0);
    ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);
    const auto before = real.getSize();

    build();
    EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: it is larger than any library.");
    addCurrent (*page, "Added");
    EXPECT_EQ (told(), "The earlier library was kept as " + backup.getFullPathName() + ".");

    EXPECT_TRUE (link.isSymbolicLink());
    EXPECT_EQ (namesIn (real), rowNames()) << "the file the link names holds the list";
    EXPECT_EQ (backup.getSize(), before) << "backed up beside it";
    EXPECT_EQ (namesBeside (link.getParentDirectory()), 1) << "nothing kept beside the link";
}

// A library the user gave a mode of its own (0660, for a group) that the
// page must move aside, as too large to read (a 1 GB file), is made again
// with that mode, whatever the user's umask, and so is one a link names.
TEST_F (LibraryLinksAndModesTest, ALibraryMadeAgainAfterTheOneAtItsNameWasMovedAsideKeepsItsMode)
{
    const ScopedUmask usual (022);

    for (const bool linked : { false, true })
    {
        SCOPED_TRACE (linked ? "linked" : "in the plug-in's folder");
        leave();
        const auto real = whereWritesLand (getLibraryFile(), linked);
        const auto backup = real.getSiblingFile (real.getFileNameWithoutExtension() + " backup.zt6arrlib");
        ASSERT_NO_FATAL_FAILURE (putLibrary (getLibraryFile(), linked, { "Kept" }));
        ASSERT_EQ (::truncate (real.getFullPathName().toRawUTF8(), (off_t) 1 << 30), 0);
        ASSERT_EQ (::chmod (real.getFullPathName().toRawUTF8(), 0660), 0);

        build();
        EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: it is larger than any library.");
        addCurrent (*page, "Added");
        told();

        EXPECT_TRUE (backup.existsAsFile()) << "moved aside";
        EXPECT_EQ (modeOf (backup), 0660u);
        EXPECT_EQ (namesIn (real), rowNames());
        EXPECT_EQ (modeOf (real), 0660u) << "made again with the mode of the one moved aside";
        EXPECT_EQ (getLibraryFile().isSymbolicLink(), linked);

        leave();
        getLibraryFile().deleteFile();
        real.deleteFile();
        backup.deleteFile();
    }
}

// What the page could not write waits in the user's own folder, for the user
// alone, whatever the library's mode and whether or not its folder takes
// files: never beside the library, where the library's readers would read it.
TEST_F (LibraryLinksAndModesTest, ChangesWaitInTheUsersOwnFolderForTheUserAlone)
{
    const ScopedUmask usual (022);
    const auto shared = home.home().getChildFile ("shared");
    const auto library = shared.getChildFile ("Lib.zt6arrlib");

    struct Case
    {
        const char* what;
        mode_t libraryMode;
        bool sharedFolderTakesNone;   // its folder 0555: the write fails there; else another writer holds it
    };

    const Case cases[] {
        { "a library its group reads, held by another writer", 0660, false },
        { "a private library, held by another writer",         0600, false },
        { "a library whose folder takes no file",              0660, true },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        ASSERT_TRUE (replaceFileContent (library, imageOf ({ "A" })));
        ASSERT_EQ (::chmod (library.getFullPathName().toRawUTF8(), c.libraryMode), 0);
        ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory());
        ASSERT_EQ (::symlink (library.getFullPathName().toRawUTF8(), getLibraryFile().getFullPathName().toRawUTF8()), 0);

        {
            std::optional<WriterLock> otherWriter;
            std::optional<ScopedOrdinaryRights> asAnyUser;

            if (c.sharedFolderTakesNone)
            {
                ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 0555), 0);
                asAnyUser.emplace();
            }
            else
            {
                ASSERT_TRUE (otherWriter.emplace (library).isHeld());
            }

            build();
            addCurrent (*page, "Mine");
            told();

            ASSERT_EQ (waitingFiles().size(), 1);
            EXPECT_EQ (modeOf (waitingFiles()[0]), 0600u);
            EXPECT_EQ (shared.findChildFiles (juce::File::findFilesAndDirectories, false, "*").size(), c.sharedFolderTakesNone ? 1 : 2)
                << "the library and the lock another writer took, and nothing more";
        }

        ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 0755), 0);
        leave();
        EXPECT_TRUE (waitingFiles().isEmpty()) << "written as the page went";
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Mine" }));
        ASSERT_TRUE (getLibraryFile().deleteFile());
        ASSERT_TRUE (shared.deleteRecursively());
    }
}

// A library whose rights do not let the user read it (another user's,
// written under a narrow umask) is not the user's to replace or back up,
// however it is reached: it stands as it was, and the user is told. The page
// keeps its changes, which come into the library once it can be read, with
// what the library held.
TEST_F (LibraryLinksAndModesTest, ALibraryItsRightsDoNotLetTheUserReadIsLeftAsItIsAndTheChangesKeptForLater)
{
    for (const bool linked : { false, true })
    {
        SCOPED_TRACE (linked ? "linked" : "in the plug-in's folder");
        leave();
        const auto real = whereWritesLand (getLibraryFile(), linked);
        ASSERT_NO_FATAL_FAILURE (putLibrary (getLibraryFile(), linked, { "Theirs" }));

        const auto before = imageOf ({ "Theirs" });
        const auto backup = real.getSiblingFile (real.getFileNameWithoutExtension() + " backup.zt6arrlib");

        {
            ScopedUnreadableFile unreadable (real);
            SKIP_UNLESS_UNREADABLE (unreadable);

            build();
            EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: your rights do not let you read it. Its entries show here once it can "
                               "be read: at your next change, or when you open this window again. What you change meanwhile is saved into it then.");
            addCurrent (*page, "Mine");
            EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: it could not be read (your rights do not let you read it), so it was left as it is. "
                               "Your changes wait in your folder " + getLibraryFile().getParentDirectory().getFullPathName()
                               + " until they can be saved to it.");
            EXPECT_EQ (rowNames(), juce::StringArray ({ "Mine" }));
            leave();
        }

        juce::MemoryBlock after;
        real.loadFileAsData (after);
        EXPECT_TRUE (after == before) << "it stands as it was";
        EXPECT_FALSE (backup.exists()) << "nothing backed up";

        build();
        EXPECT_EQ (told(), "1 change that waited while Lib.zt6arrlib could not be saved is in it now.");
        EXPECT_EQ (rowNames(), juce::StringArray ({ "Theirs", "Mine" }));
        EXPECT_EQ (namesIn (real), rowNames()) << "the changes kept come in once it can be read";
        EXPECT_FALSE (backup.exists()) << "nothing taken from it, so nothing backed up";
        EXPECT_EQ (getLibraryFile().isSymbolicLink(), linked) << "a link stays a link";

        leave();
        getLibraryFile().deleteFile();
        real.deleteFile();
    }
}

// A default library that is not a plain file (a device, a pipe, a socket, a
// folder), or that the user linked to one, is not the user's library: the
// page reads it as one it cannot read, without opening it, its write is told
// as failed, as for a loop of links, and the thing stands as it stood, with
// nothing backed up or written in it, in its place or beside it.
namespace
{
    class LibraryLinkedToANodeTest : public LibraryLinksAndModesTest, public ::testing::WithParamInterface<NodeKind>
    {
    protected:
        NodeInTheWay node { GetParam(), home.home().getChildFile ("elsewhere").getChildFile ("node") };
    };
}

TEST_P (LibraryLinkedToANodeTest, AnAddIsToldAsNotSavedAndLeavesTheNodeAsItStands)
{
    SKIP_UNLESS_MADE (node);
    const auto path = getLibraryFile();
    leave();
    ASSERT_TRUE (path.getParentDirectory().createDirectory());

    for (const bool linked : { false, true })
    {
        SCOPED_TRACE (linked ? "linked" : "at the library's own path");
        std::optional<NodeInTheWay> atPath;

        if (linked)
            ASSERT_EQ (::symlink (node.at().getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()), 0);
        else
            ASSERT_TRUE (atPath.emplace (GetParam(), path).isMade()) << atPath->whyNotMade();

        auto& standing = linked ? node : *atPath;
        build();
        told();
        EXPECT_TRUE (standing.standsAsMade()) << "after the read";

        // What the node stands for cannot take the change: it waits in the
        // user's own folder, beside a link to the node or the node there,
        // and nowhere beside a node elsewhere.
        addCurrent (*page, "Added");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: something that is not a file stands at its name. "
                           "Your changes wait in your folder " + path.getParentDirectory().getFullPathName() + " until they can be saved to it.");
        ASSERT_EQ (waitingFiles().size(), 1);

        if (! linked)
            standing.expectBeside (waitingFiles()[0].getFileName());

        EXPECT_TRUE (standing.standsAsMade());
        leave();

        EXPECT_TRUE (standing.standsAsMade()) << "after the page went";
        const auto keptInUsersFolder = waitingFiles();
        EXPECT_EQ (keptInUsersFolder.size(), 1);
        EXPECT_EQ (path.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*Lib*").size(), 2)
            << "nothing else kept or written beside it";

        for (const auto& kept : keptInUsersFolder)
            ASSERT_TRUE (kept.deleteFile());

        if (linked)
        {
            EXPECT_EQ (path.getLinkedTarget(), node.at()) << "the link stands as it stood";
            ASSERT_TRUE (path.deleteFile());
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryNode, LibraryLinkedToANodeTest, ALL_NODE_KINDS, nodeKindName);
