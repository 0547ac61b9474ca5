#include <gtest/gtest.h>

#include <functional>
#include <sys/stat.h>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/LibraryPageRig.h"
#include "arrangements/SevenBitLength.h"
#include "core/FileContent.h"
#include "core/WriterLock.h"
#include "support/PipeWatchdog.h"
#include "support/ScopedFileSizeLimit.h"

// The library page keeps every entry the user saved in a file, or tells the
// user why not: with another instance on the same home, after a LOAD, over a
// damaged default file, on a full disk.
namespace
{
    class LibraryKeepingTest : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        juce::File backup() const { return backupFile(); }
    };
}

TEST_F (LibraryKeepingTest, TwoInstancesOnOneHomeKeepEachOthersEntries)
{
    reopenOver (imageOf ({ "EDM", "Hip Hop", "Rock" }));

    {
        LibClass other (*processor, getLibraryFile());
        addCurrent (other, "Added in B");
    }

    leave();
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Added in B" }))
        << "a page that changed nothing writes nothing";

    build();
    {
        LibClass other (*processor, getLibraryFile());
        addCurrent (other, "Second in B");
    }

    pickRow (0);
    page->libButClicked (page->button (LibClass::remove), LibClass::remove);
    answer (TextInputCont::ok);
    addCurrent (*page, "Added in A");

    const juce::StringArray merged { "Hip Hop", "Rock", "Added in B", "Second in B", "Added in A" };
    EXPECT_EQ (namesIn (getLibraryFile()), merged) << "both sides' changes";
    EXPECT_EQ (rowNames(), merged) << "the page shows what the file holds";
    EXPECT_EQ (told(), "");
}

TEST_F (LibraryKeepingTest, ALoadedLibraryStaysThePagesListAndTheEarlierOneIsBackedUp)
{
    const auto other = home.home().getChildFile ("other.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (other, imageOf ({ "Elsewhere" })));
    addCurrent (*page, "Declined");

    press (LibClass::load);
    ASSERT_EQ (question(), "Save changes?");
    chooser.answer = other;
    answer (TextInputCont::no);

    EXPECT_EQ (told(), "The earlier library was kept as Lib backup.zt6arrlib.");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Elsewhere" }));
    EXPECT_EQ (namesIn (backup()), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Declined" }));

    // A tab switch, DONE and a restart all build the page anew from the file.
    leave();
    build();
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Elsewhere" }));
    EXPECT_EQ (told(), "");
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "Elsewhere" }));
}

TEST_F (LibraryKeepingTest, AnEarlierBackupIsNeverReplaced)
{
    leave();
    ASSERT_TRUE (replaceFileContent (backup(), juce::MemoryBlock ("older", 5)));
    const juce::MemoryBlock damaged ("0123456789", 10);
    reopenOver (damaged);
    EXPECT_EQ (told(), "Lib.zt6arrlib is not a library file.");

    addCurrent (*page, "New");
    EXPECT_EQ (told(), "The earlier library was kept as Lib backup(2).zt6arrlib.");
    EXPECT_EQ (backup().loadFileAsString(), "older");

    juce::MemoryBlock kept;
    ASSERT_TRUE (backup().getSiblingFile ("Lib backup(2).zt6arrlib").loadFileAsData (kept));
    EXPECT_TRUE (kept == damaged);
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "New" }));
}

// A pipe is no library of the user's: neither moved aside nor replaced.
TEST_F (LibraryKeepingTest, APipeInTheDefaultFilesPlaceIsToldAtOnceAndLeftWhereItStands)
{
    leave();
    ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory());
    PipeWatchdog watchdog (getLibraryFile());
    ASSERT_TRUE (watchdog.madeThePipe());

    build();
    EXPECT_FALSE (watchdog.fired()) << "the page blocked on the pipe";
    EXPECT_EQ (told(), "Lib.zt6arrlib could not be read: something that is not a file stands at its name.");
    EXPECT_EQ (list().rowCount, 0);

    addCurrent (*page, "New");
    EXPECT_FALSE (watchdog.fired());
    EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: something that is not a file stands at its name. " + waitInTheFolder());

    struct stat info {};
    EXPECT_EQ (::lstat (getLibraryFile().getFullPathName().toRawUTF8(), &info), 0);
    EXPECT_TRUE (S_ISFIFO (info.st_mode)) << "the pipe stands in its place";
    EXPECT_FALSE (backup().exists());
}

TEST_F (LibraryKeepingTest, ALoadThatIsRefusedIsToldAndKeepsTheList)
{
    const auto bad = home.home().getChildFile ("bad.zt6arrlib");
    ASSERT_TRUE (bad.replaceWithText ("0123456789"));
    PipeWatchdog watchdog (home.home().getChildFile ("pipe.zt6arrlib"));
    ASSERT_TRUE (watchdog.madeThePipe());

    struct Case { const char* file; const char* told; };
    const Case cases[] {
        { "bad.zt6arrlib",  "bad.zt6arrlib is not a library file." },
        { "pipe.zt6arrlib", "pipe.zt6arrlib could not be read: something that is not a file stands at its name." },
    };

    for (const auto& c : cases)
    {
        chooser.answer = home.home().getChildFile (c.file);
        press (LibClass::load);
        EXPECT_FALSE (watchdog.fired()) << c.file;
        EXPECT_EQ (told(), c.told);
        EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock" })) << c.file;
    }
}

TEST_F (LibraryKeepingTest, AWriteThatFailsIsToldAndTheEntryIsWrittenOnceThereIsRoom)
{
    {
        ScopedFileSizeLimit fullDisk (100);
        addCurrent (*page, "Only copy");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: the disk lets no file grow that large. 1 change is not saved.");
    }

    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Only copy" }));
    EXPECT_FALSE (getLibraryFile().exists());

    leave();
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Only copy" }));
}

// What a page that closed could keep in no file stays in the program for the
// next page, which makes it in the library with the first change it writes
// (never in the built-in entries it shows meanwhile).
TEST_F (LibraryKeepingTest, APageLeftWhileTheDiskIsFullHandsItsChangesToTheNextPage)
{
    const juce::String waits ("Changes that wait are saved to it with your next change here, which makes it.");
    {
        ScopedFileSizeLimit fullDisk (100);
        addCurrent (*page, "Only copy");
        told();
        leave();

        build();
        EXPECT_EQ (told(), waits);
        EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock" }));
        leave();
    }

    EXPECT_FALSE (getLibraryFile().exists());
    build();
    EXPECT_EQ (told(), waits);
    addCurrent (*page, "Later");
    EXPECT_EQ (told(), "1 change that waited while Lib.zt6arrlib could not be saved is in it now.");
    const juce::StringArray saved { "EDM", "Hip Hop", "Rock", "Later", "Only copy" };
    EXPECT_EQ (rowNames(), saved);
    EXPECT_EQ (namesIn (getLibraryFile()), saved);
}

TEST_F (LibraryKeepingTest, AnEmptiedListStaysEmptyAndTheEntriesItReplacedAreBackedUp)
{
    struct Case
    {
        const char* what;
        std::function<void()> empty;
        juce::StringArray backedUp;
    };

    const Case cases[] {
        { "CLEAR ALL answered NO", [this] { press (LibClass::clearAll); answer (TextInputCont::no); },
          { "EDM", "Hip Hop", "Rock" } },
        { "DELETE of every entry", [this] {
              for (int i = 0; i < 3; ++i)
              {
                  EXPECT_EQ (told(), "") << "an entry deleted from several is no loss";
                  pickRow (0);
                  press (LibClass::remove);
                  answer (TextInputCont::ok);
              } },
          { "Rock" } },
    };

    for (const auto& c : cases)
    {
        reopenOver (imageOf ({ "EDM", "Hip Hop", "Rock" }));
        backup().deleteFile();

        c.empty();
        ASSERT_EQ (list().rowCount, 0) << c.what;
        EXPECT_EQ (told(), "The entries you emptied the list of were kept as Lib backup.zt6arrlib.") << c.what;
        EXPECT_EQ (namesIn (backup()), c.backedUp) << c.what;

        leave();
        build();
        EXPECT_EQ (list().rowCount, 0) << c.what << ": what the user emptied stays empty";
        EXPECT_EQ (told(), "") << c.what;
    }
}

TEST_F (LibraryKeepingTest, ALoadOfAFolderOrOfAMissingFileIsToldAndKeepsTheList)
{
    ASSERT_TRUE (home.home().getChildFile ("folder.zt6arrlib").createDirectory());

    const struct { const char* name; const char* told; } cases[] {
        { "folder.zt6arrlib",  "folder.zt6arrlib could not be read: something that is not a file stands at its name." },
        { "missing.zt6arrlib", "missing.zt6arrlib could not be read: it is not there." },
    };

    for (const auto& c : cases)
    {
        chooser.answer = home.home().getChildFile (c.name);
        press (LibClass::load);
        EXPECT_EQ (told(), c.told);
        EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock" })) << c.name;
    }
}

// Both the file written by the clearing and the list are empty when the next
// entry is added: two empty blocks compared on the way.
TEST_F (LibraryKeepingTest, AnEntryAddedAfterClearAllIsTheLibraryFilesOnlyEntry)
{
    press (LibClass::clearAll);
    answer (TextInputCont::no);
    ASSERT_EQ (list().rowCount, 0);
    told();

    addCurrent (*page, "After");
    EXPECT_EQ (told(), "");
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "After" }));
}

// A default file that the page can take only in part is told when it is
// found, backed up at once and written whole: the next openings and changes
// find a whole file, tell nothing and make no backup.
TEST_F (LibraryKeepingTest, ADamagedDefaultFileIsToldAndBackedUpOnceWhenFound)
{
    struct Case
    {
        const char* what;
        juce::MemoryBlock damaged;
        const char* told;
        juce::StringArray rows;
    };

    const auto cutTo = [] (juce::MemoryBlock image, size_t size) { image.setSize (size); return image; };
    const auto counting = [] (juce::MemoryBlock image, juce::uint32 count) {
        SevenBitLength::write (static_cast<juce::uint8*> (image.getData()), count);
        return image;
    };

    const Case cases[] {
        { "the last entries cut short", cutTo (imageOf ({ "EDM", "Hip Hop", "Rock", "Mine" }), 1000),
          "Lib.zt6arrlib was cut short: only its whole entries are shown.", { "EDM" } },
        { "entries past its count", counting (imageOf ({ "EDM", "Hip Hop", "Rock" }), 2),
          "Lib.zt6arrlib holds more than its count of entries: the rest is not shown.", { "EDM", "Hip Hop" } },
        { "empty entries counted without a length", counting (imageOf ({ "EDM", "Hip Hop", "Rock" }), 5),
          "Lib.zt6arrlib was cut short: only its whole entries are shown.", { "EDM", "Hip Hop", "Rock" } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        leave();
        getLibraryFile().getParentDirectory().deleteRecursively();
        reopenOver (c.damaged);

        EXPECT_EQ (told(), juce::String (c.told) + " The earlier library was kept as Lib backup.zt6arrlib.");
        EXPECT_EQ (rowNames(), c.rows);

        juce::MemoryBlock kept;
        ASSERT_TRUE (backup().loadFileAsData (kept));
        EXPECT_TRUE (kept == c.damaged);
        EXPECT_EQ (namesIn (getLibraryFile()), c.rows);

        leave();
        build();
        EXPECT_EQ (told(), "") << "told once";
        addCurrent (*page, "New");
        EXPECT_EQ (told(), "");
        EXPECT_FALSE (backupFile (2).exists()) << "backed up once";

        auto withNew = c.rows;
        withNew.add ("New");
        EXPECT_EQ (namesIn (getLibraryFile()), withNew);
    }
}

TEST_F (LibraryKeepingTest, AFileBackedUpStaysInPlaceUntilItsReplacementIsWrittenAndTheMessageNamesTheBackup)
{
    const juce::MemoryBlock damaged ("0123456789", 10);
    reopenOver (damaged);
    EXPECT_EQ (told(), "Lib.zt6arrlib is not a library file.");

    {
        // Room for the backup of 10 bytes, not for the list.
        ScopedFileSizeLimit fullDisk (100);
        addCurrent (*page, "New");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: the disk lets no file grow that large. 1 change is not saved. "
                           "The earlier library was kept as Lib backup.zt6arrlib.");
    }

    EXPECT_TRUE (defaultFileBytes() == damaged) << "the next start still finds the default file";
    EXPECT_EQ (backup().loadFileAsString(), "0123456789");

    addCurrent (*page, "Later");
    EXPECT_EQ (told(), "The changes that were not saved are in Lib.zt6arrlib now.") << "the file was backed up once";
    EXPECT_FALSE (backupFile (2).exists());
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "New", "Later" }));
}

// Another process in the middle of its write, or holding the library for
// long: the page does not wait on the user's time. Its change waits in the
// user's own folder at once, the page tries again on its timer, tells the
// user only once the write has waited as long as a writer may, and makes the
// write as soon as the library is free, when the waiting file goes.
TEST_F (LibraryKeepingTest, AWriteWhileAnotherWriterHoldsTheLockIsTriedAgainWithoutFreezingThePageAndToldOnlyIfItWaitsLong)
{
    reopenOver (imageOf ({ "EDM" }));
    {
        const WriterLock otherWriter (getLibraryFile());
        ASSERT_TRUE (otherWriter.isHeld());

        addCurrent (*page, "Waited");
        EXPECT_EQ (told(), "");
        EXPECT_TRUE (page->isTimerRunning()) << "the write is left for the timer";
        EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM" })) << "and not made while the library is held";
        EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Waited" }));
        EXPECT_EQ (waitingFiles().size(), 1) << "waits at once";

        LibClass other (*processor, getLibraryFile());
        EXPECT_EQ (told (other), "");
        EXPECT_EQ (other.list->rowCount, 1) << "another page takes up nothing the page holds";

        for (int retry = 1; retry < LibraryKeeper::retriesBeforeTold; ++retry)
            page->timerCallback();

        EXPECT_EQ (told(), "") << "not told before the write waited as long as a writer may";
        page->timerCallback();
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: another writer held it all the while. This page tries "
                           "again. " + waitInTheFolder());
        EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM" }));
    }

    page->timerCallback();
    EXPECT_EQ (told(), "1 change that waited while Lib.zt6arrlib could not be saved is in it now.") << "told, as it was told it waits";
    EXPECT_FALSE (page->isTimerRunning());
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Waited" })) << "written once the library is free";
    EXPECT_TRUE (waitingFiles().isEmpty()) << "gone once the library holds it";
}

// Held off for a moment only, as two honest writers often are: the change
// waited, but the user was never told so, and is told nothing of it.
TEST_F (LibraryKeepingTest, AWriteHeldOffForAMomentAndThenMadeTellsNothing)
{
    reopenOver (imageOf ({ "EDM" }));
    {
        const WriterLock otherWriter (getLibraryFile());
        addCurrent (*page, "Waited");
        EXPECT_EQ (told(), "");
    }

    page->timerCallback();
    EXPECT_EQ (told(), "");
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Waited" }));
}

// A write tried again once the other writer let go fails on a full disk:
// that is told at once, with where the change waits since the other writer
// held the library, and left for the next change, not tried on and on.
TEST_F (LibraryKeepingTest, AWriteTriedAgainThatFailsForAnotherReasonIsToldOnceAndNotTriedAgainOnTheTimer)
{
    reopenOver (imageOf ({ "EDM" }));
    {
        const WriterLock otherWriter (getLibraryFile());
        addCurrent (*page, "Waited");
    }

    {
        ScopedFileSizeLimit fullDisk (100);
        page->timerCallback();
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib: the disk lets no file grow that large. " + waitInTheFolder());
        EXPECT_FALSE (page->isTimerRunning());
    }

    addCurrent (*page, "Next");
    EXPECT_EQ (told(), "1 change that waited while Lib.zt6arrlib could not be saved is in it now.");
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Waited", "Next" }));
}

// The page goes while another process holds the library, and the plug-in
// is unloaded with it: the change waits in the user's own folder, and the
// page that opens next, in a new process, takes it up and says so.
TEST_F (LibraryKeepingTest, AChangeThePageCouldNotWriteAsItWentWaitsAndIsTakenUpByTheNextPage)
{
    reopenOver (imageOf ({ "EDM" }));
    {
        const WriterLock otherWriter (getLibraryFile());
        addCurrent (*page, "Held");
        leave();
        processor.reset();
        ClosedLibraryPages::takeUp (getLibraryFile());   // what the process knew goes with it
    }

    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM" }));
    EXPECT_EQ (waitingFiles().size(), 1);

    processor = std::make_unique<VelmarAudioProcessor>();
    build();
    EXPECT_EQ (told(), "1 change that waited while Lib.zt6arrlib could not be saved is in it now.");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Held" }));
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Held" }));
    EXPECT_TRUE (waitingFiles().isEmpty()) << "gone once the library holds its entries";

    leave();
    build();
    EXPECT_EQ (told(), "") << "named once";
}

TEST_F (LibraryKeepingTest, ALoadOverAnEmptyDefaultFileBacksNothingUp)
{
    const auto other = home.home().getChildFile ("other.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (other, imageOf ({ "Elsewhere" })));
    reopenOver ({});
    ASSERT_EQ (list().rowCount, 0);

    chooser.answer = other;
    press (LibClass::load);
    EXPECT_EQ (told(), "");
    EXPECT_FALSE (backup().exists());
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "Elsewhere" }));
}
