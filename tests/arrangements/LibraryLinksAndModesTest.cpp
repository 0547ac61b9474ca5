#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/ClosedLibraryPages.h"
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
                           "Your changes are kept in your folder " + link.getParentDirectory().getFullPathName()
                           + " until they can be saved to it.");
        leave();

        EXPECT_EQ (link.getLinkedTarget(), loop) << "the loop stands as it stood";
        EXPECT_EQ (loop.getLinkedTarget(), link);
        EXPECT_EQ (namesBeside (synced()), 1) << "nothing kept or written beside the loop";

        // The change waits in the user's own folder, beside the link, for the next page.
        const auto keptInUsersFolder = link.getParentDirectory().findChildFiles (juce::File::findFiles, false, "Lib unsaved*");
        ASSERT_EQ (keptInUsersFolder.size(), 1);
        EXPECT_EQ (namesBeside (link.getParentDirectory()), 2) << "nothing else kept or written beside the link";
        EXPECT_TRUE (ClosedLibraryPages::takeUp (link).has_value()) << "the list the page could not write waits for the next page";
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

// What the page could not write is kept where no one reads it whom the
// library does not let read it: beside the library, with the library's
// mode; in the user's own folder, which anyone may list and read in under
// the usual rights (0755), for the user alone.
TEST_F (LibraryLinksAndModesTest, AKeptListIsReadableByNoOneTheLibraryDoesNotLetReadIt)
{
    const ScopedUmask usual (022);
    const auto shared = home.home().getChildFile ("shared");
    const auto library = shared.getChildFile ("Lib.zt6arrlib");

    struct Case
    {
        const char* what;
        mode_t libraryMode;
        bool sharedFolderTakesNone;   // its folder 0555: the list goes to the user's own folder
        mode_t listMode;
    };

    const Case cases[] {
        { "beside a library its group reads", 0660, false, 0660 },
        { "beside a private library",         0600, false, 0600 },
        { "in the user's own folder",         0660, true,  0600 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        ASSERT_TRUE (replaceFileContent (library, imageOf ({ "A" })));
        ASSERT_EQ (::chmod (library.getFullPathName().toRawUTF8(), c.libraryMode), 0);
        ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory());
        ASSERT_EQ (::chmod (getLibraryFile().getParentDirectory().getFullPathName().toRawUTF8(), 0755), 0);
        ASSERT_EQ (::symlink (library.getFullPathName().toRawUTF8(), getLibraryFile().getFullPathName().toRawUTF8()), 0);
        const auto keptIn = c.sharedFolderTakesNone ? getLibraryFile().getParentDirectory() : shared;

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

            const auto kept = keptIn.findChildFiles (juce::File::findFiles, false, "Lib unsaved*");
            ASSERT_EQ (kept.size(), 1) << "kept in " << keptIn.getFullPathName();
            EXPECT_EQ (modeOf (kept[0]), c.listMode);
        }

        ASSERT_EQ (::chmod (shared.getFullPathName().toRawUTF8(), 0755), 0);
        leave();
        ClosedLibraryPages::takeUp (getLibraryFile());
        EXPECT_TRUE (keptIn.findChildFiles (juce::File::findFiles, false, "Lib unsaved*").isEmpty()) << "taken up";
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
            EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: your rights do not let you read it. Its entries show here once it can be read; what you change meanwhile is saved into it then.");
            addCurrent (*page, "Mine");
            EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: it could not be read (your rights do not let you read it), so it was left as it is. "
                               "Your changes are kept beside it until they can be saved to it.");
            EXPECT_EQ (rowNames(), juce::StringArray ({ "Mine" }));
            leave();
        }

        juce::MemoryBlock after;
        real.loadFileAsData (after);
        EXPECT_TRUE (after == before) << "it stands as it was";
        EXPECT_FALSE (backup.exists()) << "nothing backed up";

        build();
        EXPECT_EQ (told(), "Changes kept while Lib.zt6arrlib could not be saved are in it now.");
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

        const auto& standing = linked ? node : *atPath;
        build();
        told();
        EXPECT_TRUE (standing.standsAsMade()) << "after the read";

        // What the node stands for cannot take the change: it waits in the
        // user's own folder, beside a link to the node, and nowhere beside
        // the node itself.
        addCurrent (*page, "Added");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: something that is not a file stands at its name. "
                           + (linked ? "Your changes are kept in your folder " + path.getParentDirectory().getFullPathName()
                                           + " until they can be saved to it."
                                     : juce::String ("1 change is not saved.")));
        EXPECT_TRUE (standing.standsAsMade());
        leave();

        EXPECT_TRUE (standing.standsAsMade()) << "after the page went";
        const auto keptInUsersFolder = path.getParentDirectory().findChildFiles (juce::File::findFiles, false, "Lib unsaved*");
        EXPECT_EQ (keptInUsersFolder.size(), linked ? 1 : 0);
        EXPECT_EQ (path.getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*Lib*").size(),
                   1 + keptInUsersFolder.size()) << "nothing else kept or written beside it";
        EXPECT_TRUE (ClosedLibraryPages::takeUp (path).has_value()) << "the list the page could not write waits for the next page";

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

// What stands at a kept list's name that is not a plain file is no list a
// page kept: the next page neither opens it nor takes it up, it stands, and
// the page says so.
TEST_P (LibraryLinkedToANodeTest, WhatStandsAtAKeptListsNameIsNeitherOpenedNorTakenUp)
{
    SKIP_UNLESS_MADE (node);
    leave();
    ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A" })));
    ASSERT_TRUE (WriterLock (getLibraryFile()).isHeld()) << "its lock file made before the node, to stand beside it";
    const NodeInTheWay atKeptName (GetParam(), getLibraryFile().getSiblingFile ("Lib unsaved.zt6arrlib"));
    ASSERT_TRUE (atKeptName.isMade()) << atKeptName.whyNotMade();

    build();
    EXPECT_EQ (told(), "Something that is not a file stands at a name where changes to Lib.zt6arrlib are kept: it was left as it is.");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "A" }));
    EXPECT_TRUE (atKeptName.standsAsMade());

    addCurrent (*page, "Added");
    EXPECT_EQ (told(), "");
    leave();
    EXPECT_TRUE (atKeptName.standsAsMade());
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A", "Added" }));
}
