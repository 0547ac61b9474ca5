#include <gtest/gtest.h>

#include "arrangements/FxpFile.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/ProcessorBankFile.h"
#include "core/BuiltInPresets.h"
#include "support/PipeWatchdog.h"
#include "support/ProcessorRig.h"

// What a user picks with LOAD, LOAD PRESET or LOAD BANK (or finds in the
// default library's place) may be anything: a pipe, a device, a folder. Each
// reader refuses what is not a plain file at once, and keeps what it had.
TEST (UserFileReads, APipeADeviceOrAFolderIsRefusedAtOnceAndChangesNothing)
{
    ProcessorRig rig;
    const auto folder = rig.home.home();
    const auto pipe = folder.getChildFile ("pipe.zt6arrlib");
    PipeWatchdog watchdog (pipe);
    ASSERT_TRUE (watchdog.madeThePipe());
    ASSERT_TRUE (folder.getChildFile ("folder.fxb").createDirectory());

    LibraryFile library;
    library.addEntry ("Kept", juce::MemoryBlock (327, true));
    auto& bank = rig.controller().plugBank;
    const auto recordsBefore = bank.records;
    juce::MemoryBlock presetRecords (defaultArrangementBank());
    const auto presetRecordsBefore = presetRecords;

    struct Reader { const char* what; std::function<bool (const juce::File&)> read; };
    const Reader readers[] {
        { "library", [&] (const juce::File& f) { const auto r = library.readLibraryFile (f);
                                                 return r == LibraryRead::whole || r == LibraryRead::cutShort; } },
        { "preset",  [&] (const juce::File& f) { return FxpFile::readFileIntoRecord (f, presetRecords, 0); } },
        { "bank",    [&] (const juce::File& f) { return ProcessorBankFile::load (*rig.processor, f); } },
    };

    for (const auto& reader : readers)
    {
        for (const auto& path : { pipe, juce::File ("/dev/zero"), folder.getChildFile ("folder.fxb") })
        {
            EXPECT_FALSE (reader.read (path)) << reader.what << " " << path.getFullPathName();
            EXPECT_FALSE (watchdog.fired()) << reader.what << " blocked on the pipe";
        }
    }

    ASSERT_EQ (library.entries.size(), 1);
    EXPECT_EQ (library.entryName (0), "Kept");
    EXPECT_TRUE (bank.records == recordsBefore);
    EXPECT_TRUE (presetRecords == presetRecordsBefore);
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
    EXPECT_EQ (library.readLibraryFile (huge), LibraryRead::refused);
    EXPECT_EQ (library.entryName (0), "Kept");
}
