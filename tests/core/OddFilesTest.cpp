#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <vector>
#include <sys/stat.h>
#include <unistd.h>

#include "core/PortsFile.h"
#include "core/SettingsList.h"
#include "core/StateChunks.h"
#include "core/VelmarAudioProcessor.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedTempHome.h"
#include "support/ScopedUnreadableFile.h"

// The files an instance keeps in its folder, as users' machines hold them:
// huge, linked elsewhere, private, with a temporary a crash left beside them.
// Each is read at the instance's start and written at its end (or, for the
// ports, when the MIDI page closes) only when the instance changed it.
namespace
{
    struct KeptFileCase
    {
        const char* name;
        std::function<void (VelmarAudioProcessor&)> change;
    };

    const KeptFileCase keptFiles[] {
        { "preset bank.zt6arrbank", [] (VelmarAudioProcessor& p) { p.changeProgramName (3, "Changed"); } },
        { "brenipzt6.dat",          [] (VelmarAudioProcessor& p) { p.controller.settings.set (5, "Changed"); } },
        { "zt6ports.dat",           [] (VelmarAudioProcessor& p) { p.controller.portNames.set (1, "Changed");
                                                                   p.controller.syncPortsFile (1); } },
        { "B_ProgramData.dat",      [] (VelmarAudioProcessor& p) { auto& store = p.controller.objects.programBank->bankStore;
                                                                   store.replaceSlot (1500, store.copySlot (1), nullptr, 0); } },
    };

    // What tells, without reading it, that a file was not replaced or rewritten.
    struct Identity
    {
        dev_t device;
        ino_t inode;
        off_t size;
        timespec modified;

        static Identity of (const juce::File& file)
        {
            struct stat info {};
            ::lstat (file.getFullPathName().toRawUTF8(), &info);
            return { info.st_dev, info.st_ino, info.st_size, info.st_mtim };
        }

        bool operator== (const Identity& other) const
        {
            return device == other.device && inode == other.inode && size == other.size
                && modified.tv_sec == other.modified.tv_sec && modified.tv_nsec == other.modified.tv_nsec;
        }
    };

    constexpr off_t hugeSize = (off_t) 100 * 1024 * 1024 * 1024;

    juce::File backupOf (const juce::File& file)
    {
        return file.getSiblingFile (file.getFileNameWithoutExtension() + " backup" + file.getFileExtension());
    }

    class OddFilesTest : public ::testing::Test
    {
    protected:
        OddFilesTest()
        {
            VelmarAudioProcessor earlier;   // every file as a first start leaves it
        }

        juce::File file (const char* name) const { return home.pluginFile (name); }

        ScopedTempHome home;
    };
}

// A file far larger than anything the instance keeps there (a sparse one of
// 100 GB) is refused before it is read: the instance starts, the file stays
// as it was while nothing changes, and a change backs it up first.
TEST_F (OddFilesTest, AHugeFileIsRefusedUnreadLeftAsItWasAndBackedUpBeforeAChange)
{
    for (const auto& kept : keptFiles)
    {
        for (const bool changed : { false, true })
        {
            const auto path = file (kept.name);
            ASSERT_EQ (::truncate (path.getFullPathName().toRawUTF8(), hugeSize), 0) << kept.name;
            const auto before = Identity::of (path);

            {
                VelmarAudioProcessor processor;

                if (changed)
                    kept.change (processor);
            }

            if (! changed)
            {
                EXPECT_TRUE (Identity::of (path) == before) << kept.name;
                EXPECT_FALSE (backupOf (path).exists()) << kept.name;
                continue;
            }

            EXPECT_TRUE (Identity::of (backupOf (path)) == before) << kept.name << ": backed up as it was";
            EXPECT_GT (path.getSize(), 0) << kept.name;
            EXPECT_LT (path.getSize(), hugeSize) << kept.name;
            ASSERT_TRUE (backupOf (path).deleteFile());
        }
    }
}

// A file the user linked elsewhere (a synced folder) stays a link, and the
// file it names takes what the instance writes; a private file stays
// private; a temporary that a crashed write left beside it goes.
TEST_F (OddFilesTest, AChangedFileKeepsItsLinkAndModeAndLosesTheTemporariesLeftBesideIt)
{
    const auto elsewhere = home.home().getChildFile ("synced");
    ASSERT_TRUE (elsewhere.createDirectory());
    const auto longAgo = juce::Time::getCurrentTime() - juce::RelativeTime::hours (1);

    for (const auto& kept : keptFiles)
    {
        const auto path = file (kept.name);
        const auto real = elsewhere.getChildFile (kept.name);
        ASSERT_TRUE (path.moveFileTo (real)) << kept.name;
        ASSERT_EQ (::chmod (real.getFullPathName().toRawUTF8(), 0600), 0);
        ASSERT_EQ (::symlink (real.getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()), 0);

        const auto leftTemporary = real.getSiblingFile ("." + real.getFileNameWithoutExtension() + "_temp5eed"
                                                        + real.getFileExtension());
        ASSERT_TRUE (leftTemporary.replaceWithText ("what a crashed write left"));
        ASSERT_TRUE (leftTemporary.setLastModificationTime (longAgo));

        {
            VelmarAudioProcessor processor;
            kept.change (processor);
        }

        EXPECT_TRUE (path.isSymbolicLink()) << kept.name;
        EXPECT_EQ (path.getLinkedTarget(), real) << kept.name;
        EXPECT_TRUE (real.getLastModificationTime() > longAgo) << kept.name << ": written";
        EXPECT_GT (real.getSize(), 0) << kept.name;
        EXPECT_FALSE (backupOf (path).exists()) << kept.name;
        EXPECT_FALSE (backupOf (real).exists()) << kept.name;

        struct stat info {};
        ::stat (real.getFullPathName().toRawUTF8(), &info);
        EXPECT_EQ (info.st_mode & 07777, 0600u) << kept.name;
        EXPECT_FALSE (leftTemporary.exists()) << kept.name;
    }
}

// A kept file the user linked elsewhere that cannot be read (far too large,
// or unreadable) is backed up beside the file the link names, which takes
// what the instance writes: the link stays a link. A loop of links is left
// as it stands, and nothing is written there.
TEST_F (OddFilesTest, AFileBehindALinkThatCannotBeReadIsBackedUpWhereItLiesAndALoopIsLeftAsItStands)
{
    const auto elsewhere = home.home().getChildFile ("synced");
    ASSERT_TRUE (elsewhere.createDirectory());
    const auto linkTo = [] (const juce::File& target, const juce::File& at)
    {
        return ::symlink (target.getFullPathName().toRawUTF8(), at.getFullPathName().toRawUTF8()) == 0;
    };

    for (const auto& kept : keptFiles)
    {
        SCOPED_TRACE (kept.name);
        const auto path = file (kept.name), real = elsewhere.getChildFile (kept.name), loop = elsewhere.getChildFile ("loop");

        ASSERT_TRUE (path.deleteFile());
        ASSERT_TRUE (linkTo (loop, path) && linkTo (path, loop));
        {
            VelmarAudioProcessor processor;
            kept.change (processor);
        }

        EXPECT_EQ (path.getLinkedTarget(), loop) << "the loop stands as it stood";
        EXPECT_EQ (loop.getLinkedTarget(), path);
        EXPECT_FALSE (backupOf (path).exists());
        EXPECT_FALSE (backupOf (loop).exists());
        ASSERT_TRUE (path.deleteFile() && loop.deleteFile());

        for (const bool unreadable : { false, true })
        {
            SCOPED_TRACE (unreadable ? "unreadable" : "huge");
            ASSERT_TRUE (real.replaceWithText ("what the user keeps"));

            if (! unreadable)
                ASSERT_EQ (::truncate (real.getFullPathName().toRawUTF8(), hugeSize), 0);

            ASSERT_TRUE (linkTo (real, path));
            const auto before = Identity::of (real);

            {
                std::optional<ScopedUnreadableFile> unreadableFile;

                if (unreadable)
                {
                    unreadableFile.emplace (real);
                    SKIP_UNLESS_UNREADABLE (*unreadableFile);
                }

                VelmarAudioProcessor processor;
                kept.change (processor);
            }

            EXPECT_TRUE (path.isSymbolicLink());
            EXPECT_EQ (path.getLinkedTarget(), real);
            EXPECT_TRUE (Identity::of (backupOf (real)) == before) << "backed up beside the file the link names";
            EXPECT_GT (real.getSize(), 0);
            EXPECT_LT (real.getSize(), hugeSize);
            EXPECT_FALSE (backupOf (path).exists());
            ASSERT_TRUE (backupOf (real).deleteFile() && real.deleteFile() && path.deleteFile());
        }

        ASSERT_TRUE (replaceFileContent (path, juce::MemoryBlock()));
    }
}

// A kept file that is not a plain file (a device, a pipe, a socket, a
// folder), or that the user linked to one, is read as one that cannot be
// read, without opening it, and the instance's writes leave that thing as it
// stands: nothing is written into it, nothing takes its place, and nothing is
// backed up or written beside it.
namespace
{
    class OddFilesNodeTest : public OddFilesTest, public ::testing::WithParamInterface<NodeKind>
    {
    protected:
        NodeInTheWay node { GetParam(), home.home().getChildFile ("elsewhere").getChildFile ("node") };
    };
}

TEST_P (OddFilesNodeTest, AKeptFileThatIsNotAPlainFileOrLinkedToOneIsLeftAsItStands)
{
    SKIP_UNLESS_MADE (node);

    std::vector<KeptFileCase> written (std::begin (keptFiles), std::end (keptFiles));
    written.push_back ({ "preset.zt6arr", [] (VelmarAudioProcessor&) {} });    // the current arrangement, at every end

    for (const auto& kept : written)
    {
        SCOPED_TRACE (kept.name);
        const auto path = file (kept.name);
        {
            VelmarAudioProcessor everyFileAgain;   // the one the last round took away too
        }
        ASSERT_TRUE (path.deleteFile());

        {
            SCOPED_TRACE ("at the path itself");
            const NodeInTheWay atPath (GetParam(), path);
            ASSERT_TRUE (atPath.isMade()) << atPath.whyNotMade();

            {
                VelmarAudioProcessor processor;
                kept.change (processor);
            }

            EXPECT_TRUE (atPath.standsAsMade());
            EXPECT_FALSE (backupOf (path).exists());
        }

        ASSERT_EQ (::symlink (node.at().getFullPathName().toRawUTF8(), path.getFullPathName().toRawUTF8()), 0);

        {
            VelmarAudioProcessor processor;
            kept.change (processor);
        }

        EXPECT_TRUE (node.standsAsMade());
        EXPECT_EQ (path.getLinkedTarget(), node.at()) << "the link stands as it stood";
        EXPECT_FALSE (backupOf (path).exists());
        ASSERT_TRUE (path.deleteFile());
    }
}

INSTANTIATE_TEST_SUITE_P (EveryNode, OddFilesNodeTest, ALL_NODE_KINDS, nodeKindName);

// Instances that started on one file they could not take (a damaged bank, a
// file far too large) back it up once: the first to end keeps it and
// writes its own, and those that end later find the file replaced since
// they read it.
TEST_F (OddFilesTest, AFileThatCouldNotBeTakenIsBackedUpOnceHoweverManyInstancesStartedOnIt)
{
    const auto path = file ("preset bank.zt6arrbank");
    juce::MemoryBlock damaged;
    ASSERT_TRUE (path.loadFileAsData (damaged));
    static_cast<char*> (damaged.getData())[0] = 'X';

    struct Case { const char* what; bool huge; };

    for (const auto& c : { Case { "damaged", false }, Case { "huge", true } })
    {
        SCOPED_TRACE (c.what);
        ASSERT_TRUE (path.replaceWithData (damaged.getData(), damaged.getSize()));

        if (c.huge)
            ASSERT_EQ (::truncate (path.getFullPathName().toRawUTF8(), hugeSize), 0);

        const auto before = Identity::of (path);

        {
            std::vector<std::unique_ptr<VelmarAudioProcessor>> instances;

            for (int i = 0; i < 3; ++i)
            {
                instances.push_back (std::make_unique<VelmarAudioProcessor>());
                instances.back()->changeProgramName (3, "Changed " + juce::String (i));
            }
        }

        EXPECT_EQ (backupOf (path).getSize(), before.size);
        EXPECT_FALSE (path.getSiblingFile ("preset bank backup(2).zt6arrbank").exists()) << "backed up once";

        juce::MemoryBlock written;
        ASSERT_TRUE (path.loadFileAsData (written));
        EXPECT_TRUE (isWholeBankChunk (written));
        ASSERT_TRUE (backupOf (path).deleteFile());
    }
}

// A bank file that reads whole but is not a whole bank (damaged at its start,
// cut short, or grown) gives what the instance can take from it; the bank the
// instance writes at its end would lose the rest, so the file is backed up
// as it was, and the next start reads a whole bank.
TEST_F (OddFilesTest, ADamagedBankFileIsBackedUpBeforeTheInstanceWritesItsBank)
{
    const auto path = file ("preset bank.zt6arrbank");
    juce::MemoryBlock whole;
    ASSERT_TRUE (path.loadFileAsData (whole));
    ASSERT_TRUE (isWholeBankChunk (whole));

    auto damagedStart = whole;
    static_cast<char*> (damagedStart.getData())[0] = 'X';
    const juce::MemoryBlock cutShort (whole.getData(), whole.getSize() - 100);

    struct Case { const char* what; juce::MemoryBlock bytes; bool backedUp; };
    const Case cases[] {
        { "damaged at its start", damagedStart,       true },
        { "cut short",            cutShort,           true },
        { "a whole bank",         whole,              false },
        { "empty",                juce::MemoryBlock(), false },
    };

    for (const auto& c : cases)
    {
        ASSERT_TRUE (path.replaceWithData (c.bytes.getData(), c.bytes.getSize())) << c.what;

        {
            VelmarAudioProcessor processor;
            EXPECT_EQ (processor.getNumPrograms(), 64) << c.what;
        }

        juce::MemoryBlock kept, written;
        EXPECT_EQ (backupOf (path).loadFileAsData (kept), c.backedUp) << c.what;
        EXPECT_TRUE (! c.backedUp || kept == c.bytes) << c.what << ": kept as it was";
        ASSERT_TRUE (path.loadFileAsData (written)) << c.what;
        EXPECT_TRUE (isWholeBankChunk (written)) << c.what;
        backupOf (path).deleteFile();
    }
}

// A program bank file of a few bytes holds no program: the channels take no
// program's bytes, which is no reason to stop.
TEST_F (OddFilesTest, AProgramBankFileOfAFewBytesStartsAnInstanceAndEndsIt)
{
    ASSERT_TRUE (file ("B_ProgramData.dat").replaceWithText ("ZT6"));

    VelmarAudioProcessor processor;
    EXPECT_EQ (processor.getNumPrograms(), 64);
    processor.setCurrentProgram (1);
}
