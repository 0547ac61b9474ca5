#include <gtest/gtest.h>

#include <functional>

#include "arrangements/LibraryPageRig.h"
#include "arrangements/SevenBitLength.h"
#include "core/FileContent.h"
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
        static juce::MemoryBlock imageOf (const juce::StringArray& names)
        {
            LibraryFile library;
            for (auto& name : names)
                library.addEntry (name, juce::MemoryBlock (327, true));
            return library.image();
        }

        static juce::StringArray namesIn (const juce::File& file)
        {
            LibraryFile library;
            library.readLibraryFile (file);
            juce::StringArray names;
            for (int i = 0; i < library.entries.size(); ++i)
                names.add (library.entryName (i));
            return names;
        }

        // The page opens anew over a default file of these bytes.
        void reopenOver (const juce::MemoryBlock& bytes)
        {
            leave();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), bytes));
            build();
        }

        static void addCurrent (LibClass& page, const juce::String& name)
        {
            page.libButClicked (page.button (LibClass::addCurrent), LibClass::addCurrent);
            answerDialog (*page.dialog, TextInputCont::ok, name);
        }

        // What the page tells, taken away with OK; empty when it tells nothing.
        juce::String told()
        {
            if (! asking())
                return {};

            const auto text = question();
            answer (TextInputCont::ok);
            return text;
        }

        juce::File backup() const { return getLibraryFile().getSiblingFile ("Lib backup.zt6arrlib"); }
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

TEST_F (LibraryKeepingTest, ALoadedLibraryStaysThePagesListAndTheEarlierOneIsKeptAside)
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

TEST_F (LibraryKeepingTest, ADefaultFileCutShortKeepsItsEntriesAndIsKeptAsideBeforeTheFirstWrite)
{
    auto cut = imageOf ({ "EDM", "Hip Hop", "Rock", "Mine" });
    ASSERT_EQ (cut.getSize(), 2558u);
    cut.setSize (600);
    reopenOver (cut);

    EXPECT_EQ (told(), "Lib.zt6arrlib was cut short: its last entry is incomplete.");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "", "", "" }));

    leave();
    EXPECT_TRUE (defaultFileBytes() == cut) << "nothing changed, nothing written";
    build();
    EXPECT_EQ (told(), "Lib.zt6arrlib was cut short: its last entry is incomplete.");

    addCurrent (*page, "New");
    EXPECT_EQ (told(), "The earlier library was kept as Lib backup.zt6arrlib.");

    juce::MemoryBlock kept;
    ASSERT_TRUE (backup().loadFileAsData (kept));
    EXPECT_TRUE (kept == cut);
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "New", "", "", "" }))
        << "entries with bytes first, the empty ones after them";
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

TEST_F (LibraryKeepingTest, APipeInTheDefaultFilesPlaceIsToldAtOnceAndMovedAsideBeforeAWrite)
{
    leave();
    ASSERT_TRUE (getLibraryFile().getParentDirectory().createDirectory());
    PipeWatchdog watchdog (getLibraryFile());
    ASSERT_TRUE (watchdog.madeThePipe());

    build();
    EXPECT_FALSE (watchdog.fired()) << "the page blocked on the pipe";
    EXPECT_EQ (told(), "Lib.zt6arrlib could not be read.");
    EXPECT_EQ (list().rowCount, 0);

    addCurrent (*page, "New");
    EXPECT_FALSE (watchdog.fired());
    EXPECT_EQ (told(), "The earlier library was kept as Lib backup.zt6arrlib.");
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "New" }));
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
        { "pipe.zt6arrlib", "pipe.zt6arrlib could not be read." },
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
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib.");
    }

    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Only copy" }));
    EXPECT_FALSE (getLibraryFile().exists());

    leave();
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Only copy" }));
}

TEST_F (LibraryKeepingTest, APageLeftWhileTheDiskIsFullHandsItsListToTheNextPage)
{
    const juce::StringArray withNew { "EDM", "Hip Hop", "Rock", "Only copy" };
    {
        ScopedFileSizeLimit fullDisk (100);
        addCurrent (*page, "Only copy");
        told();
        leave();

        build();
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib.");
        EXPECT_EQ (rowNames(), withNew);
        leave();
    }

    EXPECT_FALSE (getLibraryFile().exists());
    build();
    EXPECT_EQ (told(), "");
    EXPECT_EQ (rowNames(), withNew);
    EXPECT_EQ (namesIn (getLibraryFile()), withNew);
}

TEST_F (LibraryKeepingTest, AnEmptiedListStaysEmptyAndTheEntriesItReplacedAreKeptAside)
{
    struct Case
    {
        const char* what;
        std::function<void()> empty;
        juce::StringArray keptAside;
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
        EXPECT_EQ (told(), "The earlier library was kept as Lib backup.zt6arrlib.") << c.what;
        EXPECT_EQ (namesIn (backup()), c.keptAside) << c.what;

        leave();
        build();
        EXPECT_EQ (list().rowCount, 0) << c.what << ": what the user emptied stays empty";
        EXPECT_EQ (told(), "") << c.what;
    }
}

TEST_F (LibraryKeepingTest, EntriesPastTheDeclaredCountAreToldAndTheFileIsKeptAsideBeforeAWrite)
{
    auto image = imageOf ({ "EDM", "Hip Hop", "Rock" });
    SevenBitLength::write (static_cast<juce::uint8*> (image.getData()), 2);
    reopenOver (image);

    EXPECT_EQ (told(), "Lib.zt6arrlib holds more than its count of entries: the rest is not shown.");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop" }));

    addCurrent (*page, "New");
    EXPECT_EQ (told(), "The earlier library was kept as Lib backup.zt6arrlib.");

    juce::MemoryBlock kept;
    ASSERT_TRUE (backup().loadFileAsData (kept));
    EXPECT_TRUE (kept == image);
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "Hip Hop", "New" }));
}

TEST_F (LibraryKeepingTest, AFileKeptAsideStaysInPlaceUntilItsReplacementIsWrittenAndTheMessageNamesTheBackup)
{
    auto cut = imageOf ({ "EDM", "Hip Hop", "Rock", "Mine" });
    cut.setSize (600);
    reopenOver (cut);
    told();

    {
        // Room for the backup of 600 bytes, not for the list.
        ScopedFileSizeLimit fullDisk (1000);
        addCurrent (*page, "New");
        EXPECT_EQ (told(), "The library could not be saved to Lib.zt6arrlib. "
                           "The earlier library was kept as Lib backup.zt6arrlib.");
    }

    EXPECT_TRUE (defaultFileBytes() == cut) << "the next start still finds the default file";
    juce::MemoryBlock kept;
    ASSERT_TRUE (backup().loadFileAsData (kept));
    EXPECT_TRUE (kept == cut);

    addCurrent (*page, "Later");
    EXPECT_EQ (told(), "") << "the file was kept aside once";
    EXPECT_FALSE (backup().getSiblingFile ("Lib backup(2).zt6arrlib").exists());
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "EDM", "New", "Later", "", "", "" }));
}

TEST_F (LibraryKeepingTest, ALoadOfAFolderOrOfAMissingFileIsToldAndKeepsTheList)
{
    ASSERT_TRUE (home.home().getChildFile ("folder.zt6arrlib").createDirectory());

    for (const auto* name : { "folder.zt6arrlib", "missing.zt6arrlib" })
    {
        chooser.answer = home.home().getChildFile (name);
        press (LibClass::load);
        EXPECT_EQ (told(), juce::String (name) + " could not be loaded.");
        EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock" })) << name;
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
