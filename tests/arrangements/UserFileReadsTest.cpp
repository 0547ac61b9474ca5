#include <gtest/gtest.h>

#include "arrangements/FxpFile.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/ProcessorBankFile.h"
#include "core/BuiltInPresets.h"
#include "support/NodeInTheWay.h"
#include "support/PipeWatchdog.h"
#include "support/ProcessorRig.h"

// What a user picks with LOAD, LOAD PRESET or LOAD BANK (or finds in the
// default library's place) may be anything: a pipe, a device, a folder. Each
// reader refuses what is not a plain file at once, and keeps what it had. The
// device is a node of the test's own, which only root may make.
namespace
{
    class OddThingsPicked : public ::testing::Test
    {
    protected:
        OddThingsPicked()
        {
            library.addEntry ("Kept", juce::MemoryBlock (327, true));
        }

        void expectEachReaderRefuses (const juce::File& path, const PipeWatchdog* watchdog = nullptr)
        {
            struct Reader { const char* what; std::function<bool (const juce::File&)> read; };
            const Reader readers[] {
                { "library", [&] (const juce::File& f) { const auto r = library.readLibraryFile (f);
                                                         return r == LibraryRead::whole || r == LibraryRead::cutShort; } },
                { "preset",  [&] (const juce::File& f) { return FxpFile::readFileIntoRecord (f, presetRecords, 0); } },
                { "bank",    [&] (const juce::File& f) { return ProcessorBankFile::load (*rig.processor, f); } },
            };

            for (const auto& reader : readers)
            {
                EXPECT_FALSE (reader.read (path)) << reader.what << " " << path.getFullPathName();
                EXPECT_FALSE (watchdog != nullptr && watchdog->fired()) << reader.what << " blocked on the pipe";
            }

            ASSERT_EQ (library.entries.size(), 1);
            EXPECT_EQ (library.entryName (0), "Kept");
            EXPECT_TRUE (rig.controller().plugBank.records == recordsBefore);
            EXPECT_TRUE (presetRecords == presetRecordsBefore);
        }

        ProcessorRig rig;
        const juce::File folder = rig.home.home();
        LibraryFile library;
        const juce::MemoryBlock recordsBefore = rig.controller().plugBank.records;
        juce::MemoryBlock presetRecords { defaultArrangementBank() };
        const juce::MemoryBlock presetRecordsBefore = presetRecords;
    };
}

TEST_F (OddThingsPicked, APipeOrAFolderIsRefusedAtOnceAndChangesNothing)
{
    const auto pipe = folder.getChildFile ("pipe.zt6arrlib");
    PipeWatchdog watchdog (pipe);
    ASSERT_TRUE (watchdog.madeThePipe());
    ASSERT_TRUE (folder.getChildFile ("folder.fxb").createDirectory());

    expectEachReaderRefuses (pipe, &watchdog);
    expectEachReaderRefuses (folder.getChildFile ("folder.fxb"));
}

TEST_F (OddThingsPicked, ADeviceIsRefusedAtOnceAndChangesNothing)
{
    const NodeInTheWay device (NodeKind::zeroDevice, folder.getChildFile ("zero.zt6arrlib"));
    SKIP_UNLESS_MADE (device);

    expectEachReaderRefuses (device.at());
    EXPECT_TRUE (device.standsAsMade());
}

// A library file past the size limit is refused unread, and so is one whose
// bytes cannot be read (the library keeps its entries).
TEST (UserFileReads, ALibraryFileLargerThanTheLimitIsRefused)
{
    ScopedTempHome home;
    const auto huge = home.home().getChildFile ("huge.zt6arrlib");
    {
        juce::FileOutputStream out (huge);
        ASSERT_TRUE (out.openedOk());
        ASSERT_TRUE (out.setPosition (LibraryFile::largestFile));
        out.writeByte (0);
    }

    LibraryFile library;
    library.addEntry ("Kept", {});
    EXPECT_EQ (library.readLibraryFile (huge), LibraryRead::tooLarge);
    EXPECT_EQ (library.entryName (0), "Kept");
}
