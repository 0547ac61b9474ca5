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
    const auto target = home.home().getChildFile ("old.file");
    const juce::String oldContent = "the last good file";
    ASSERT_TRUE (target.appendText (oldContent));

    LibraryFile library;
    library.addEntry ("One", juce::MemoryBlock (327, true));
    VelmarAudioProcessor processor;

    struct Case { const char* writer; std::function<bool()> write; };
    const Case cases[] =
    {
        { "library", [&] { return library.writeLibraryFile (target); } },
        { "preset",  [&] { return FxpFile::writeRecordFile (target, defaultArrangementBank(), 0); } },
        { "bank",    [&] { return ProcessorBankFile::save (processor, target); } },
    };

    for (auto& c : cases)
    {
        {
            ScopedFileSizeLimit fullDisk (100);
            EXPECT_FALSE (c.write()) << c.writer;
        }

        EXPECT_EQ (target.loadFileAsString(), oldContent) << c.writer;
        EXPECT_EQ (home.home().findChildFiles (juce::File::findFiles, false, "*"), juce::Array<juce::File> { target })
            << c.writer << " leaves nothing behind";
    }

    EXPECT_TRUE (library.modified) << "the library still counts as unsaved";
}
