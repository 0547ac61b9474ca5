/*
 * Checks that the library, preset and bank writers each fail cleanly on a disk too full for them.
 * A scoped file-size limit of 100 bytes makes every larger write fail while it lasts. After the
 * failure each target must still hold its old text, be the only file in its folder, and the writer
 * must report false.
 */
#include <gtest/gtest.h>

#include "arrangements/FxpFile.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/ProcessorBankFile.h"
#include "core/BuiltInPresets.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedTempHome.h"

// A disk too full for any of these files: the write fails for every user, root
// included, and the old file must survive it.
TEST (FailedWrites, EveryWriterKeepsTheOldFileAndReportsTheFailure)
{
    ScopedTempHome home;
    const juce::String oldContent = "the last good file";

    LibraryFile library;
    // One 327-byte entry makes the library larger than the 100-byte limit.
    library.addEntry ("One", juce::MemoryBlock (327, true));
    VelmarAudioProcessor processor;

    // Each writes in a folder of its own.
    struct Case { const char* writer; std::function<bool (const juce::File&)> write; };
    const Case cases[] =
    {
        { "library", [&] (const juce::File& target) { return library.writeLibraryFile (target); } },
        { "preset",  [&] (const juce::File& target) { return FxpFile::writeRecordFile (target, defaultArrangementBank(), 0); } },
        { "bank",    [&] (const juce::File& target) { return ProcessorBankFile::save (processor, target); } },
    };

    for (auto& c : cases)
    {
        // Each writer gets its own folder, so any stray file it leaves is counted against it
        // alone.
        const auto target = home.home().getChildFile (c.writer).getChildFile ("old.file");
        ASSERT_TRUE (target.getParentDirectory().createDirectory());
        ASSERT_TRUE (target.appendText (oldContent));

        {
            // The limit lasts only for this block, so the checks below can read the file.
            ScopedFileSizeLimit fullDisk (100);
            EXPECT_FALSE (c.write (target)) << c.writer;
        }

        EXPECT_EQ (target.loadFileAsString(), oldContent) << c.writer;

        juce::Array<juce::File> expected { target };
        auto left = target.getParentDirectory().findChildFiles (juce::File::findFiles, false, "*");
        // Both lists are sorted, so the order of the folder listing does not matter.
        left.sort();
        expected.sort();
        EXPECT_EQ (left, expected) << c.writer << " leaves nothing else behind";
    }

    // A failed write must not mark the library as saved.
    EXPECT_TRUE (library.modified) << "the library still counts as unsaved";
}
