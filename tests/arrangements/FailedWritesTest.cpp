#include <gtest/gtest.h>

#include "arrangements/FxpFile.h"
#include "arrangements/LibraryFile.h"
#include "arrangements/ProcessorBankFile.h"
#include "core/BuiltInPresets.h"
#include "support/ScopedTempHome.h"

// A target whose name leaves no room for the temporary name beside it: the
// write fails for every user, root included, and the old file must survive it.
TEST (FailedWrites, EveryWriterKeepsTheOldFileAndReportsTheFailure)
{
    ScopedTempHome home;
    const auto target = home.home().getChildFile (juce::String::repeatedString ("n", 246) + ".file");
    const juce::String oldContent = "the last good file";
    ASSERT_TRUE (target.appendText (oldContent)) << "the name itself is allowed";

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
        EXPECT_FALSE (c.write()) << c.writer;
        EXPECT_EQ (target.loadFileAsString(), oldContent) << c.writer;
        EXPECT_EQ (home.home().findChildFiles (juce::File::findFiles, false, "*"), juce::Array<juce::File> { target })
            << c.writer << " leaves nothing behind";
    }

    EXPECT_TRUE (library.modified) << "the library still counts as unsaved";
}
