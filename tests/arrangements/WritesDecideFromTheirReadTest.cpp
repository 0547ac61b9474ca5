#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

#include "arrangements/LibraryPageRig.h"
#include "support/FileCallPause.h"

// A library is replaced only by what a write read whole under the lock: no
// read that failed as the page opened leads a write to put the page's list
// in the library's place.
namespace
{
    class WritesDecideFromTheirRead : public ::testing::Test, public LibraryPageRig
    {
    protected:
        const juce::StringArray shared { "S1", "S2", "S3" };

        void SetUp() override
        {
            leave();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf (shared)));
        }

        // Names as a message or a failure shows them.
        static juce::String listed (const juce::StringArray& names) { return names.joinIntoString (", "); }

        juce::String sharedWith (const juce::StringArray& added) const
        {
            auto names = shared;
            names.addArray (added);
            return listed (names);
        }

        static juce::File backupOfTheLibrary() { return backupFile(); }
    };
}

// A network share that stopped answering, a failing disk, a removed disk:
// the library is not read as the page opens. The page says so, and the next
// ADD, which reads it whole, adds the entry to the entries it holds.
TEST_F (WritesDecideFromTheirRead, AnOpeningThatCouldNotReadTheLibraryLeavesItsEntriesToTheNextWrite)
{
    struct Case
    {
        int error;
        const char* what;
    };

    const Case cases[] {
        { EIO,       "a failing disk" },
        { ETIMEDOUT, "a network share that stopped answering" },
        { ENOTCONN,  "a file system whose server went" },
        { ENOMEDIUM, "a removed disk" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf (shared)));
        {
            const FileCallPause::ReadsFail failing (c.error, 1);
            build();
            ASSERT_EQ (failing.failed(), 1);
        }

        EXPECT_TRUE (told().startsWith ("Lib.zt6arrlib could not be read: "));
        addCurrent (*page, "X");
        EXPECT_EQ (told(), "");

        EXPECT_EQ (listed (namesIn (getLibraryFile())), sharedWith ({ "X" }));
        EXPECT_EQ (listed (rowNames()), sharedWith ({ "X" })) << "the page shows what the library holds now";
        EXPECT_FALSE (backupOfTheLibrary().exists()) << "nothing of the library was put aside";
    }
}

// The page read the library whole; the read of its write fails. The library
// is left as it is, and the change waits in the user's own folder until the
// next write reads the library whole.
TEST_F (WritesDecideFromTheirRead, AWriteThatCouldNotReadTheLibraryLeavesItAsItIsAndTheChangeWaits)
{
    build();
    EXPECT_EQ (told(), "");
    const auto before = defaultFileBytes();
    {
        const FileCallPause::ReadsFail failing (EIO, 1);
        addCurrent (*page, "X");
        ASSERT_EQ (failing.failed(), 1);
    }

    EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: it could not be read (the disk failed while it was "
                       "read), so it was left as it is. " + waitInTheFolder());
    EXPECT_EQ (defaultFileBytes(), before);
    EXPECT_FALSE (backupOfTheLibrary().exists());
    EXPECT_EQ (waitingFiles().size(), 1);

    addCurrent (*page, "Y");
    EXPECT_EQ (told(), "1 change that waited while Lib.zt6arrlib could not be saved is in it now.");
    EXPECT_EQ (listed (namesIn (getLibraryFile())), sharedWith ({ "X", "Y" }));
    EXPECT_TRUE (waitingFiles().isEmpty());
}

// Two waiting files of pages that went, each adding ten entries of a
// megabyte: the page takes up what the library can hold and leaves the rest
// as it is, saying so, so that no write makes a library the plug-in would not
// read back. The page's own change is written all the same.
TEST_F (WritesDecideFromTheirRead, WaitingChangesThatWouldMakeTheLibraryLargerThanItsReadersAreLeftAsTheyAre)
{
    const auto listOfLargeEntries = [] (const juce::String& prefix)
    {
        LibraryFile added;

        for (int number = 1; number <= 10; ++number)
        {
            juce::MemoryBlock data ((size_t) (LibraryFile::largestEntry - 1000));
            data.fillWith ((juce::uint8) number);
            added.addEntry (prefix + juce::String (number), data);
        }

        LibraryChanges changes;
        changes.added.swapWith (added.entries);
        return changes.image();
    };

    const juce::Array<juce::File> files { leaveWaitingFile (listOfLargeEntries ("First ")),
                                          leaveWaitingFile (listOfLargeEntries ("Second ")) };

    build();
    const auto toldOfIt = told();
    ASSERT_EQ (waitingFiles().size(), 1) << toldOfIt;
    EXPECT_TRUE (toldOfIt.endsWith ("A file of changes that wait in your folder, " + waitingFiles()[0].getFileName()
                                    + ", would make Lib.zt6arrlib larger than the plug-in reads it back: it is left as it is "
                                      "until the library has room for it.")) << toldOfIt;
    LibraryFile written;
    EXPECT_EQ (written.readLibraryFile (getLibraryFile()), LibraryRead::whole);
    EXPECT_EQ (written.entries.size(), shared.size() + 10);

    addCurrent (*page, "X");
    told();
    const auto names = namesIn (getLibraryFile());
    EXPECT_TRUE (names.contains ("S1") && names.contains ("X")) << listed (names);
    EXPECT_EQ (waitingFiles().size(), 1) << "left as it is";
    EXPECT_FALSE (backupOfTheLibrary().exists());
}
