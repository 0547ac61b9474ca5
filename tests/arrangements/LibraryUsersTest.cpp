#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/LibraryWriterRuns.h"
#include "core/FileContent.h"
#include "support/ScopedTempHome.h"

// Two ordinary users share a library in a folder of their group, each with
// an instance of their own: the folder's owner and a member of its group
// whose rights on the folder may be narrower (no listing it). Each user's
// instance is the writer program run as that user. Only root may run a
// process as another user: elsewhere these tests are skipped.
namespace
{
    struct GroupFolder
    {
        juce::File folder;
        UserIdentity owner, member;
        gid_t group;
    };

    // The folder's owner and a member of its group, users and a group that
    // exist only as ids for the test's life; the owner is in the group too
    // unless told otherwise. Skips the test where they cannot be.
    void makeGroupFolder (const ScopedTempHome& home, mode_t mode, GroupFolder& made, bool ownerInGroup = true)
    {
        if (::geteuid() != 0)
            GTEST_SKIP() << "only root may run the instances as two other users";

        const auto writer = juce::File (ZT6_LIBRARY_WRITER);
        made.folder = home.home().getChildFile ("shared");

        if (! reachableByAnyone (made.folder) || ! reachableByAnyone (writer))
            GTEST_SKIP() << "a folder above " << made.folder.getFullPathName() << " or " << writer.getFullPathName()
                         << " is closed to other users, so no instance of theirs could reach the library";

        const auto ids = idsOfNoOne (3);
        made.group = ids[2];
        made.owner = { ids[0], ids[0], ownerInGroup ? std::vector<gid_t> { made.group } : std::vector<gid_t>(), 022 };
        made.member = { ids[1], ids[1], { made.group }, 022 };

        const auto path = made.folder.getFullPathName().toRawUTF8();
        ASSERT_TRUE (made.folder.createDirectory());
        ASSERT_EQ (::chown (path, made.owner.uid, made.group), 0);
        ASSERT_EQ (::chmod (path, mode), 0);
    }

    mode_t modeOf (const juce::File& file)
    {
        struct stat info {};
        ::stat (file.getFullPathName().toRawUTF8(), &info);
        return info.st_mode & 07777;
    }
}

// Each writer takes the lock before its read, merge and replace, whatever it
// may do in the folder besides making and replacing files, and whoever made
// the lock file: both never hold it at once, and neither is ever kept from
// it. The library is the owner's, readable by the group, as a umask of 022
// or 027 makes it (and writable by the group where the owner is not in it).
TEST (LibraryUsers, TwoUsersChangingALibraryInTheirGroupsFolderLoseNothingWhateverEachMayListThere)
{
    struct Case { const char* what; mode_t folderMode; mode_t libraryMode; bool ownerInGroup; };
    const Case cases[] {
        { "2730: the owner may list the folder, the member only make and replace files in it", 02730, 0640, true },
        { "2330: neither may list the folder",                                                 02330, 0644, true },
        { "2770: both may list it",                                                            02770, 0640, true },
        { "0775: both may list it, and the owner is not in its group",                         0775,  0664, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ScopedTempHome home;
        GroupFolder shared;
        makeGroupFolder (home, c.folderMode, shared, c.ownerInGroup);

        if (IsSkipped() || HasFatalFailure())
            return;

        const auto file = shared.folder.getChildFile ("Lib.zt6arrlib");
        const juce::StringArray startNames { "E1", "H1", "R1" };
        LibraryFile start;
        for (const auto& name : startNames)
            start.addEntry (name, juce::MemoryBlock (327, true));
        ASSERT_TRUE (start.writeLibraryFile (file));
        ASSERT_EQ (::chown (file.getFullPathName().toRawUTF8(), shared.owner.uid, shared.group), 0);
        ASSERT_EQ (::chmod (file.getFullPathName().toRawUTF8(), c.libraryMode), 0);

        std::vector<LibraryWriterRuns::Run> runs;

        if (LibraryWriterRuns::runAtOnce ({ { file, "A", 150, shared.owner }, { file, "B", 150, shared.member } }, 0,
                                          home.home().getChildFile ("go"), runs))
            LibraryWriterRuns::expectEveryEntryOnce (file, startNames, runs);
    }
}

// The owner wrote the library first under a umask of 077: the member may
// replace it (the folder lets it) but not read it. What it holds is not the
// member's to keep aside or to replace: every write of the member's fails,
// and the owner finds the library as it left it, with no backup beside it.
TEST (LibraryUsers, ALibraryAnotherUserMadeUnreadableIsNeitherKeptAsideNorReplaced)
{
    ScopedTempHome home;
    GroupFolder shared;
    makeGroupFolder (home, 02770, shared);

    if (IsSkipped() || HasFatalFailure())
        return;

    const auto file = shared.folder.getChildFile ("Lib.zt6arrlib");
    auto privateOwner = shared.owner;
    privateOwner.umask = 077;

    std::vector<LibraryWriterRuns::Run> runs;
    ASSERT_TRUE (LibraryWriterRuns::runAtOnce ({ { file, "A", 3, privateOwner } }, 0, home.home().getChildFile ("owner goes"), runs));
    ASSERT_EQ (modeOf (file), 0600u);

    juce::MemoryBlock before;
    ASSERT_EQ (readFileContent (file, before, LibraryFile::largestFile), FileRead::whole);

    const int changes = 5;
    ASSERT_TRUE (LibraryWriterRuns::runAtOnce ({ { file, "B", changes, shared.member } }, 0,
                                               home.home().getChildFile ("member goes"), runs));

    juce::MemoryBlock after;
    ASSERT_EQ (readFileContent (file, after, LibraryFile::largestFile), FileRead::whole);
    EXPECT_TRUE (after == before) << "the owner's library stands as the owner left it";
    EXPECT_EQ (shared.folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false, "*"),
               juce::Array<juce::File> { file })
        << "nothing kept aside or written beside it";
    EXPECT_GE (runs[0].failedWrites, changes) << "every write of the member's told as failed";
}
