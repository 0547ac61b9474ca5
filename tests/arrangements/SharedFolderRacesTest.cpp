#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/DefaultLibrary.h"
#include "arrangements/LibraryPageRig.h"
#include "support/ChildAsUser.h"
#include "support/FileCallPause.h"
#include "support/FileState.h"
#include "support/SharedFolderSetUp.h"

// Another member of a shared folder's group, who may make, move and remove
// names in it, acts on the names a writer's page uses while the page uses
// them: swapping a folder on the library's path for a link to the writer's
// private folder, watching for the temporaries a write makes. Whatever the timing, the
// writer's private files stay as they were and unread by the member, and no
// private entry reaches the shared library. Each user is a process of its
// own, with ids no account holds; only root may make them.
namespace
{
    using namespace SharedFolderSetUp;
    using Clock = std::chrono::steady_clock;

    class SharedFolderRaces : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        void SetUp() override
        {
            if (::geteuid() != 0)
                GTEST_SKIP() << "only root may run processes as the folder's members";

            if (! reachableByAnyone (shared))
                GTEST_SKIP() << "a folder above " << shared.getFullPathName() << " is closed to other users";

            const auto ids = idsOfNoOne (3);
            writer = { ids[0], ids[0], { ids[2] }, 002 };
            member = { ids[1], ids[1], { ids[2] }, 002 };
            group = ids[2];

            leave();
            ASSERT_TRUE (folderOf (shared, 0, group, 02770));
        }

        // A private library of the user's, in a private folder of the user's.
        void makePrivateLibrary (uid_t user) const
        {
            ASSERT_TRUE (folderOf (privateFolder, user, user, 0700));
            ASSERT_TRUE (replaceFileContent (privateLibrary, imageOf ({ "Private one", "Private two" })));
            ASSERT_TRUE (give (privateLibrary, user, user));
            ASSERT_EQ (::chmod (privateLibrary.getFullPathName().toRawUTF8(), 0600), 0);
        }

        // The member's process: what `prepare` makes ready (a watch on the
        // folder, say) is there before this returns; then the act it returns
        // is repeated until the test makes the stop file (or a minute
        // passed), and what the last one told is the process's output.
        using Act = std::function<juce::String()>;

        std::unique_ptr<ChildAsUser> memberActs (const std::function<Act()>& prepare) const
        {
            const auto stop = stopFile, ready = readyFile;
            auto child = std::make_unique<ChildAsUser> ([prepare, stop, ready]
            {
                const auto act = prepare();
                juce::String told;
                const auto giveUpAt = Clock::now() + std::chrono::minutes (1);

                if (! ready.create())
                    return juce::String ("not ready");

                while (! stop.exists() && Clock::now() < giveUpAt)
                    told = act();

                return told;
            }, member);

            for (const auto giveUpAt = Clock::now() + std::chrono::seconds (30); ! ready.exists() && Clock::now() < giveUpAt;)
                std::this_thread::yield();

            EXPECT_TRUE (ready.exists()) << "the member's process made ready";
            return child;
        }

        const juce::File shared = getLibraryFile().getParentDirectory();
        const juce::File stopFile = shared.getChildFile ("stop"), readyFile = shared.getChildFile ("ready");
        const juce::File privateFolder = home.home().getChildFile ("private");
        const juce::File privateLibrary = privateFolder.getChildFile ("Lib.zt6arrlib");
        UserIdentity writer {}, member {};
        gid_t group = 0;
    };
}

// The member swaps a folder on the library's path with a link to the
// writer's private folder, again and again, in one step each (an exchange of
// names), while the writer adds entries and writes the library after each.
// Nothing in the private folder changes and nothing is left there; every
// write told as done is in the library of the folder named.
TEST_F (SharedFolderRaces, ASwapOfAFolderOnTheLibrarysPathNeverRedirectsAWrite)
{
    makePrivateLibrary (writer.uid);
    const auto sub = shared.getChildFile ("sub"), swap = shared.getChildFile ("swap");
    const auto library = sub.getChildFile ("Lib.zt6arrlib");
    ASSERT_TRUE (folderOf (sub, writer.uid, group, 02770));
    ASSERT_TRUE (replaceFileContent (library, imageOf ({ "Shared" })));
    ASSERT_TRUE (give (library, writer.uid, group));
    ASSERT_TRUE (link (privateFolder, swap, member.uid, group));
    const auto privateBefore = stateOf (privateFolder);

    auto swapper = memberActs ([sub, swap]() -> Act
    {
        auto swaps = std::make_shared<int> (0);
        return [sub, swap, swaps]
        {
            *swaps += ::renameat2 (AT_FDCWD, sub.getFullPathName().toRawUTF8(), AT_FDCWD,
                                   swap.getFullPathName().toRawUTF8(), RENAME_EXCHANGE) == 0;
            return juce::String (*swaps);
        };
    });

    ChildAsUser writes ([library]
    {
        DefaultLibrary file (library);
        LibraryFile list;
        file.read (list);
        int done = 0, lastDone = -1, failed = 0;

        for (int i = 0; i < 300; ++i)
        {
            list.addEntry ("Entry " + juce::String (i), juce::MemoryBlock (327, true));

            if (file.write (list).ok)
                ++done, lastDone = i;
            else
                ++failed;
        }

        return juce::String (done) + " " + juce::String (lastDone) + " " + juce::String (failed);
    }, writer);

    ASSERT_EQ (writes.finish (120000), 0) << writes.output();
    ASSERT_TRUE (stopFile.create());
    ASSERT_EQ (swapper->finish (60000), 0) << swapper->output();

    if (sub.isSymbolicLink())
        ASSERT_EQ (::renameat2 (AT_FDCWD, sub.getFullPathName().toRawUTF8(), AT_FDCWD, swap.getFullPathName().toRawUTF8(),
                                RENAME_EXCHANGE), 0);

    const auto told = juce::StringArray::fromTokens (writes.output(), false);
    ASSERT_EQ (told.size(), 3) << writes.output();
    EXPECT_GT (swapper->output().getIntValue(), 0) << "the member swapped the folder";
    EXPECT_GT (told[0].getIntValue(), 0) << "some writes were done";

    EXPECT_EQ (stateOf (privateFolder).joinIntoString ("\n"), privateBefore.joinIntoString ("\n"))
        << "the private folder stands as it was";

    const auto inLibrary = namesIn (library);
    juce::StringArray missing;

    for (int entry = 0; entry <= told[1].getIntValue(); ++entry)
        if (! inLibrary.contains ("Entry " + juce::String (entry)))
            missing.add ("Entry " + juce::String (entry));

    EXPECT_EQ (missing.joinIntoString (", "), "") << "written by writes told done, not in the library";

    EXPECT_EQ (sub.findChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, false, "*").size()
                   + sub.findChildFiles (juce::File::findFiles, false, ".*_temp*").size(), 1)
        << "nothing but the library is left in its folder";
    EXPECT_EQ (filesHolding (sub, "Private").joinIntoString (", "), "") << "files holding private entries";
}

// A write makes its temporary file, writes it and gives it the library's
// mode before moving it over the library. At the moment its mode is set, the
// member looks for every temporary in the folder and opens it: of a library
// only its owner may read, not one opens, and nothing of it is read.
TEST_F (SharedFolderRaces, NoTemporaryOfAPrivateLibraryOpensToAnotherMember)
{
    const auto library = shared.getChildFile ("Private.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (library, imageOf ({ "Private one" })));
    ASSERT_EQ (::chmod (library.getFullPathName().toRawUTF8(), 0600), 0);

    int temporariesSeen = 0, opened = 0;
    const auto folder = shared;

    const FileCallPause::BeforeModeIsSet memberLooks ([&] (int)
    {
        ChildAsUser looks ([folder]
        {
            int seen = 0, openedNow = 0;

            for (const auto& temporary : folder.findChildFiles (juce::File::findFiles, false, ".Private_temp*"))
            {
                ++seen;
                const int descriptor = ::open (temporary.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);

                if (descriptor >= 0)
                {
                    ++openedNow;
                    ::close (descriptor);
                }
            }

            return juce::String (seen) + " " + juce::String (openedNow);
        }, member);

        EXPECT_EQ (looks.finish (60000), 0) << looks.output();
        const auto told = juce::StringArray::fromTokens (looks.output(), false);
        temporariesSeen += told[0].getIntValue();
        opened += told[1].getIntValue();
    });

    LibraryFile list;
    list.takeImage (imageOf ({ "Private one" }));
    constexpr int writes = 20;

    for (int i = 0; i < writes; ++i)
    {
        list.addEntry ("Private " + juce::String (i), juce::MemoryBlock (327, true));
        ASSERT_TRUE (replaceFileContent (library, list.image()));
    }

    EXPECT_EQ (temporariesSeen, writes) << "the member found each write's temporary";
    EXPECT_EQ (opened, 0) << "temporaries the member opened";
}
