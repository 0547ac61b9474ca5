#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <sys/stat.h>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/FileMessages.h"
#include "arrangements/LibraryPageRig.h"
#include "support/FileCallPause.h"
#include "support/ScopedOrdinaryRights.h"

// Each cause the system gives for a library that could not be read or saved
// is named in the page's message, in a musician's words: the folder may not
// be written, the disk is full, something that is not a file stands at the
// name, the file is no library.
namespace
{
    class FailureCausesTest : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        juce::File folder() const { return getLibraryFile().getParentDirectory(); }
    };
}

TEST_F (FailureCausesTest, TheReadAndTheWriteOfTheLibraryNameWhatStoodInTheirWay)
{
    struct Case
    {
        const char* what;
        std::function<void()> makeIt;
        juce::String toldAtOpening;
        std::function<juce::String()> toldOfAnAdd;   // what an ADD tells, made in the state the case sets
    };

    const auto add = [this] (const juce::String& name) { addCurrent (*page, name); return told(); };

    const Case cases[] {
        { "a text file at the library's name",
          [] { ASSERT_TRUE (getLibraryFile().replaceWithText ("bass levels pads\n")); },
          "Lib.zt6arrlib is not a library file.",
          [&] { return add ("Mine"); } },
        { "a folder at the library's name",
          [] { ASSERT_TRUE (getLibraryFile().createDirectory()); },
          "Lib.zt6arrlib could not be read: something that is not a file stands at its name.",
          [&] { return add ("Mine"); } },
        { "a folder the user may not write in",
          [this] { ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A" })));
                   ASSERT_EQ (::chmod (folder().getFullPathName().toRawUTF8(), 0555), 0); },
          {},
          [&] { const ScopedOrdinaryRights asAnyUser; return add ("Mine"); } },
        { "a full disk",
          [] { ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A" }))); },
          {},
          [&] { const FileCallPause::SyncsFail full (ENOSPC); return add ("Mine"); } },
    };

    const juce::StringArray toldOfTheAdds {
        "The earlier library was kept as Lib backup.zt6arrlib.",
        "The library could not be saved to Lib.zt6arrlib: something that is not a file stands at its name.",
        "The library could not be saved to Lib.zt6arrlib: you may not write in its folder.",
        "The library could not be saved to Lib.zt6arrlib: the disk is full.",
    };

    for (size_t i = 0; i < std::size (cases); ++i)
    {
        const auto& c = cases[i];
        SCOPED_TRACE (c.what);
        leave();
        ASSERT_TRUE (folder().deleteRecursively());
        ASSERT_TRUE (folder().createDirectory());
        c.makeIt();

        build();
        EXPECT_EQ (told(), c.toldAtOpening);
        EXPECT_TRUE (c.toldOfAnAdd().startsWith (toldOfTheAdds[(int) i])) << "told " << toldOfTheAdds[(int) i];

        ASSERT_EQ (::chmod (folder().getFullPathName().toRawUTF8(), 0755), 0);
        leave();
        ClosedLibraryPages::takeUp (getLibraryFile());
    }
}

// No cause the system can give falls back on the words for one it did not
// name, and no two read alike.
TEST (FileMessages, EveryCauseHasWordsOfItsOwn)
{
    const FileProblem named[] { FileProblem::missing, FileProblem::notAFile, FileProblem::plantedLink, FileProblem::linkLoop,
                                FileProblem::denied, FileProblem::readOnly, FileProblem::diskFull, FileProblem::tooLarge,
                                FileProblem::lockNameTaken };
    const auto otherwise = FileMessages::whyNotWritten (FileProblem::failed, "Lib.zt6arrlib");
    juce::StringArray said;

    for (const auto problem : named)
    {
        const auto words = FileMessages::whyNotWritten (problem, "Lib.zt6arrlib");
        EXPECT_NE (words, otherwise) << "problem " << (int) problem;
        EXPECT_FALSE (said.contains (words)) << words;
        said.add (words);
    }

    EXPECT_TRUE (said.joinIntoString (" ").contains (".Lib.zt6arrlib.lock")) << "the lock is named where it is the cause";
}
