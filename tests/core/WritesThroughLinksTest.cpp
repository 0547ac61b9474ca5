#include <gtest/gtest.h>

#include <cstdio>
#include <fcntl.h>
#include <functional>
#include <iterator>
#include <unistd.h>

#include "arrangements/DefaultLibrary.h"
#include "core/FileContent.h"
#include "core/Backup.h"
#include "core/RememberedFile.h"
#include "core/WriterLock.h"
#include "support/ChildAsUser.h"
#include "support/FileCallPause.h"
#include "support/FileState.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedTempHome.h"
#include "support/SharedFolderSetUp.h"

// A file the plug-in keeps may be a link the user made to somewhere else.
// Only a plain file there (or nothing yet) takes what is written through the
// link, or at the path itself: a device, a pipe, a socket or a folder is
// someone else's, and every writer, and every backup before a write,
// leaves it as it stands, unopened, and tells that it failed, as for a loop
// of links.
namespace
{
    class WritesThroughLinks : public ::testing::TestWithParam<NodeKind>
    {
    protected:
        ScopedTempHome home;
        NodeInTheWay node { GetParam(), home.home().getChildFile ("elsewhere").getChildFile ("node") };
        const juce::File link = home.home().getChildFile ("Lib.zt6arrlib");
    };

    const juce::MemoryBlock bytes ("new content", 11);

    struct Writer
    {
        const char* what;
        std::function<bool (const juce::File&)> toldDone;   // whether it told that it wrote or kept
    };

    const Writer writers[] {
        { "a replacement",            [] (const juce::File& f) { return replaceFileContent (f, bytes); } },
        { "a replacement if changed", [] (const juce::File& f) { return replaceFileContentIfChanged (f, bytes); } },
        { "a kept file, read first",  [] (const juce::File& f)
                                      {
                                          const InstanceFolder folder (f.getParentDirectory());
                                          RememberedFile kept (folder, f, smallFileRoom);
                                          juce::MemoryBlock content;
                                          kept.read (content);
                                          return kept.writeIfChanged (bytes);
                                      } },
        { "the default library",      [] (const juce::File& f)
                                      {
                                          DefaultLibrary file (f);
                                          LibraryFile library;
                                          file.read (library);
                                          library.addEntry ("New", bytes);
                                          const auto written = file.write (library);
                                          return written.ok || ! written.backups.isEmpty();
                                      } },
        { "a backup written",       [] (const juce::File& f) { return (bool) Backup::write (ReachedFile::reach (f), bytes); } },
        { "the file moved aside",     [] (const juce::File& f) { return (bool) Backup::move (ReachedFile::reach (f)); } },
        { "a clearing for a write",   [] (const juce::File& f) { return Backup::clearForReplacement (ReachedFile::reach (f)).problem == FileProblem::none; } },
        { "the writer lock",          [] (const juce::File& f) { return WriterLock (f, 0).isHeld(); } },
    };
}

// At the path itself, or through one link or two, the same.
TEST_P (WritesThroughLinks, WhatIsNotAPlainFileIsLeftAsItStandsAndTheWriteToldAsFailed)
{
    SKIP_UNLESS_MADE (node);
    const auto hop = home.home().getChildFile ("hop");

    for (const int links : { 0, 1, 2 })
    {
        const auto path = links == 0 ? node.at() : link;
        const auto named = links == 2 ? hop : node.at();

        if (links == 2)
            ASSERT_EQ (::symlink (node.at().getFullPathName().toRawUTF8(), hop.getFullPathName().toRawUTF8()), 0);

        if (links > 0)
            ASSERT_EQ (::symlink (named.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

        for (const auto& writer : writers)
        {
            SCOPED_TRACE (juce::String (writer.what) + " through " + juce::String (links) + " links");
            EXPECT_FALSE (writer.toldDone (path));
            EXPECT_TRUE (node.standsAsMade());

            if (links > 0)
                EXPECT_EQ (link.getLinkedTarget(), named) << "the link stands as it stood";

            EXPECT_EQ (home.home().getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*"), 1 + links)
                << "nothing beside the links but the node's folder";
        }

        link.deleteFile();
        hop.deleteFile();
    }
}

INSTANTIATE_TEST_SUITE_P (EveryNode, WritesThroughLinks, ALL_NODE_KINDS, nodeKindName);

// A link another user could have planted (neither the writer's nor root's,
// in a folder where others may make files) is not written through: a member
// of a shared folder's group puts one where another member's library is
// found, naming a private file of that member's. Every write of that
// member's through it is told as failed, and the private file and its folder
// stay as they were: nothing written in its place, nothing beside it (no
// lock, no backup, no temporary). The links the member made, and root's,
// still lead where they name. Each user is a process of its own, with ids no
// account holds.
namespace
{
    using namespace SharedFolderSetUp;

    class PlantedLinks : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root may run the writer as another user and give a link to a third";

            if (! reachableByAnyone (shared))
                GTEST_SKIP() << "a folder above " << shared.getFullPathName() << " is closed to other users";

            const auto ids = idsOfNoOne (3);
            writer = { ids[0], ids[0], { ids[2] }, 022 };
            planter = ids[1];
            group = ids[2];

            ASSERT_TRUE (folderOf (shared, 0, group, 02770));
            ASSERT_TRUE (folderOf (own, writer.uid, writer.gid, 0755));
            ASSERT_TRUE (folderOf (theirs, planter, planter, 0755));
            ASSERT_TRUE (folderOf (privateFolder, writer.uid, writer.gid, 0700));
            ASSERT_TRUE (notes.replaceWithText ("the writer's own notes"));
            ASSERT_TRUE (give (notes, writer.uid, writer.gid) && ::chmod (notes.getFullPathName().toRawUTF8(), 0600) == 0);
            ASSERT_TRUE (sharedLibraryAsItStarted());
        }

        // The group's library, another member's, which the group may write.
        bool sharedLibraryAsItStarted() const
        {
            return replaceFileContent (sharedLibrary, library) && give (sharedLibrary, planter, group)
                && ::chmod (sharedLibrary.getFullPathName().toRawUTF8(), 0660) == 0;
        }

        // What the writer's process told of each writer, as "<writer>: done" or "<writer>: failed".
        juce::StringArray writeAsTheWriter (const juce::File& path) const
        {
            ChildAsUser child ([&path]
            {
                juce::StringArray told;

                for (const auto& w : writers)
                    told.add (juce::String (w.what) + (w.toldDone (path) ? ": done" : ": failed"));

                return told.joinIntoString ("\n");
            }, writer);

            const auto exitCode = child.finish (60000);
            EXPECT_EQ (exitCode, 0) << child.output();
            return juce::StringArray::fromLines (child.output());
        }

        ScopedTempHome home;
        const juce::File shared = home.home().getChildFile ("shared"), own = home.home().getChildFile ("own"),
                         theirs = home.home().getChildFile ("theirs"), privateFolder = home.home().getChildFile ("private");
        const juce::File notes = privateFolder.getChildFile ("notes.txt"), sharedLibrary = shared.getChildFile ("Shared.zt6arrlib");
        const juce::MemoryBlock library = [] { LibraryFile l; l.addEntry ("Shared", juce::MemoryBlock (327, true)); return l.image(); }();
        UserIdentity writer {};
        uid_t planter = 0;
        gid_t group = 0;
    };
}

TEST_F (PlantedLinks, AreNotWrittenThroughAndNothingIsMadeBesideWhatTheyName)
{
    const auto sharedPath = shared.getChildFile ("Lib.zt6arrlib");
    ASSERT_TRUE (link (notes, sharedPath, planter, group));
    ASSERT_TRUE (link (privateFolder, shared.getChildFile ("folder"), planter, group));
    ASSERT_TRUE (link (notes, theirs.getChildFile ("Lib.zt6arrlib"), planter, planter));
    ASSERT_TRUE (link (sharedPath, own.getChildFile ("Lib.zt6arrlib"), writer.uid, writer.gid));

    struct Route { const char* what; juce::File path; };
    const Route routes[] {
        { "another member's link in the group's folder",                  sharedPath },
        { "the writer's own link to the library in the group's folder",   own.getChildFile ("Lib.zt6arrlib") },
        { "another member's link to a folder, in the group's folder",     shared.getChildFile ("folder/notes.txt") },
        { "another user's link in that user's own folder",                theirs.getChildFile ("Lib.zt6arrlib") },
    };

    const auto privateBefore = stateOf (privateFolder);

    for (const auto& route : routes)
    {
        SCOPED_TRACE (route.what);
        const auto told = writeAsTheWriter (route.path);
        ASSERT_EQ (told.size(), (int) std::size (writers)) << told.joinIntoString ("\n");

        for (const auto& line : told)
            EXPECT_TRUE (line.endsWith (": failed")) << line;

        EXPECT_EQ (stateOf (privateFolder), privateBefore) << "the private file and its folder stand as they were";
        EXPECT_EQ (sharedPath.getLinkedTarget(), notes) << "the planted link stands";
    }
}

// The README's own use: each user's library a link to one file in a shared
// folder. Links the writer made, in its own folder or in the group's, to the
// file or to its folder, and root's, are written through: the file they name
// takes the library, and each link stays a link.
TEST_F (PlantedLinks, TheWritersOwnLinksAndRootsAreWrittenThrough)
{
    struct Route { const char* path; const char* link; uid_t owner; gid_t group; juce::File named; };
    const Route routes[] {
        { "own/Lib.zt6arrlib",               "own/Lib.zt6arrlib",       writer.uid, writer.gid, sharedLibrary },
        { "shared/Mine.zt6arrlib",           "shared/Mine.zt6arrlib",   writer.uid, group,      sharedLibrary },
        { "shared/Root's.zt6arrlib",         "shared/Root's.zt6arrlib", 0,          0,          sharedLibrary },
        { "own/folder/Shared.zt6arrlib",     "own/folder",              writer.uid, writer.gid, shared },
    };

    for (const auto& route : routes)
    {
        SCOPED_TRACE (route.path);
        const auto path = home.home().getChildFile (route.path), link = home.home().getChildFile (route.link);
        ASSERT_TRUE (SharedFolderSetUp::link (route.named, link, route.owner, route.group));

        ChildAsUser child ([&path]
        {
            DefaultLibrary file (path);
            LibraryFile list;
            file.read (list);
            list.addEntry ("Added", juce::MemoryBlock (327, true));
            return juce::String (file.write (list).ok ? "written" : "not written");
        }, writer);

        ASSERT_EQ (child.finish (60000), 0);
        EXPECT_EQ (child.output(), "written");
        EXPECT_TRUE (link.isSymbolicLink());

        LibraryFile written;
        ASSERT_EQ (written.readLibraryFile (sharedLibrary), LibraryRead::whole);
        ASSERT_GE (written.entries.size(), 2);
        EXPECT_EQ (written.entryName (written.entries.size() - 1), "Added") << "the file the link names holds the list";
        ASSERT_TRUE (sharedLibraryAsItStarted());
    }
}

// The link judged is the link read. The writer's own link in the group's
// folder leads to a folder of the writer's; right after the writer looked at
// it, and before it reads where it leads, another member exchanges it for a
// link of theirs to the writer's private folder (here at that very moment,
// every time; the writer's process makes the exchange for the member, who
// may make it as any member may). Nothing the writers make or change lands
// in the private folder.
TEST_F (PlantedLinks, ALinkSwappedBetweenItsLookAndItsReadingSendsNoWriteElsewhere)
{
    const auto mine = shared.getChildFile ("Mine"), bait = shared.getChildFile ("bait");
    ASSERT_TRUE (link (own, mine, writer.uid, group));
    ASSERT_TRUE (link (privateFolder, bait, planter, group));
    const auto privateBefore = stateOf (privateFolder);
    const auto path = mine.getChildFile ("Lib.zt6arrlib");

    ChildAsUser child ([&]
    {
        const auto exchange = [&] { return ::renameat2 (AT_FDCWD, mine.getFullPathName().toRawUTF8(), AT_FDCWD,
                                                        bait.getFullPathName().toRawUTF8(), RENAME_EXCHANGE) == 0; };
        juce::StringArray told;

        for (const auto& w : writers)
        {
            int exchanges = 0;

            {
                const FileCallPause::BeforeLinkIsRead memberExchanges ([&] { exchanges += exchange(); });
                w.toldDone (path);
            }

            // Each writer meets the writer's own link first.
            if (mine.getLinkedTarget() != own)
                exchange();

            told.add (juce::String (w.what) + ": " + juce::String (exchanges) + " exchanges");
        }

        return told.joinIntoString ("\n");
    }, writer);

    ASSERT_EQ (child.finish (60000), 0) << child.output();
    const auto told = juce::StringArray::fromLines (child.output());
    ASSERT_EQ (told.size(), (int) std::size (writers)) << child.output();

    for (const auto& line : told)
        EXPECT_FALSE (line.endsWith (": 0 exchanges")) << line << ": the member did not exchange the links";

    EXPECT_EQ (stateOf (privateFolder).joinIntoString ("\n"), privateBefore.joinIntoString ("\n"))
        << "the private folder stands as it was";
}

// The owner of a group's folder plants links to a member's private library
// and to a private text of the member's, then closes the folder (0555 or
// 2555: no one may make files there now, and the owner may open it again
// at any moment). The member reads nothing private through them, and every
// write through them is told as failed: the private files and their folder
// stay as they were, with no lock, no backup and no temporary beside them.
TEST_F (PlantedLinks, TheFoldersOwnerClosingTheFolderAfterPlantingMakesNoLinkOfTheirsTrusted)
{
    const auto ownersFolder = home.home().getChildFile ("owners");
    const auto privateLibrary = privateFolder.getChildFile ("Lib.zt6arrlib");
    LibraryFile privateEntries;
    privateEntries.addEntry ("Private one", juce::MemoryBlock (327, true));
    ASSERT_TRUE (replaceFileContent (privateLibrary, privateEntries.image()));
    ASSERT_TRUE (give (privateLibrary, writer.uid, writer.gid) && ::chmod (privateLibrary.getFullPathName().toRawUTF8(), 0600) == 0);
    const auto privateBefore = stateOf (privateFolder);

    for (const mode_t closed : { 0555, 02555 })
    {
        SCOPED_TRACE ("the folder closed to " + juce::String::formatted ("%04o", (unsigned) closed));
        ASSERT_TRUE (ownersFolder.deleteRecursively() && folderOf (ownersFolder, planter, group, 02770));

        const juce::File named[] { privateLibrary, notes };

        for (const auto& target : named)
        {
            const auto path = ownersFolder.getChildFile (target.getFileNameWithoutExtension() + ".zt6arrlib");
            ASSERT_TRUE (link (target, path, planter, group));
        }

        ASSERT_EQ (::chmod (ownersFolder.getFullPathName().toRawUTF8(), closed), 0);

        for (const auto& target : named)
        {
            const auto path = ownersFolder.getChildFile (target.getFileNameWithoutExtension() + ".zt6arrlib");
            SCOPED_TRACE (path.getFileName() + " -> " + target.getFullPathName());

            ChildAsUser reader ([&path]
            {
                LibraryFile read;
                DefaultLibrary (path).read (read);
                juce::StringArray names;

                for (int i = 0; i < read.entries.size(); ++i)
                    names.add (read.entryName (i));

                return names.joinIntoString (", ");
            }, writer);

            ASSERT_EQ (reader.finish (60000), 0) << reader.output();
            EXPECT_EQ (reader.output(), "") << "entries read through the link";

            const auto told = writeAsTheWriter (path);
            ASSERT_EQ (told.size(), (int) std::size (writers)) << told.joinIntoString ("\n");

            for (const auto& line : told)
                EXPECT_TRUE (line.endsWith (": failed")) << line;

            EXPECT_EQ (stateOf (privateFolder).joinIntoString ("\n"), privateBefore.joinIntoString ("\n"))
                << "the private files and their folder stand as they were";
        }
    }
}
