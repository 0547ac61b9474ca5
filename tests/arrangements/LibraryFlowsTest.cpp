/*
 * Runs a table of library-page flows, each starting from given default-file bytes and driving this
 * page and a second page (`other`) on the same file, then checks what ended up in the files. Each
 * `Flow` pairs its start bytes and steps with three expectations: the names that must appear once
 * in the default file or a saved user file, the names that must appear only in one backup, and the
 * exact number of backups. Every message a page shows is collected into `toldTexts` by `heard`,
 * and `check` requires each backup's file name to appear there. The loop resets the folder, pages
 * and messages between flows, then rebuilds the page once more before checking. A second test
 * checks that a selection is cleared when another page deleted its entry.
 */
#include <gtest/gtest.h>

#include <functional>
#include <unistd.h>

#include "arrangements/LibraryPageRig.h"
#include "arrangements/SevenBitLength.h"
#include "support/ScopedFileSizeLimit.h"

// The library page with another page on the same default file, through the
// flows where entries used to be lost or backed up twice. After each, every
// entry the user keeps is in the default file or a file the user saved,
// exactly once; every entry the user did not mean to lose but that left
// those files is in exactly one backup; and the user was told of every backup.
namespace
{
    // Public, for the flows' steps to drive.
    class LibraryFlowsTest : public ::testing::Test, public LibraryPageRig
    {
    public:
        struct Flow
        {
            const char* what;
            juce::MemoryBlock start;                        // the default file
            std::function<void (LibraryFlowsTest&)> run;
            juce::StringArray kept;                         // in the default file or a user file, once
            juce::StringArray backedUp;                     // in none of those, in one backup
            // Exact count of files named "Lib backup*" beside the default file once the flow and
            // the closing rebuild are done.
            int backups;
        };

        // Opens a second page on the same processor and default file, replacing any earlier second
        // page.
        void openOther() { other = std::make_unique<LibClass> (*processor, getLibraryFile()); }

        // Whatever the page tells is taken away and remembered.
        void heard (LibClass& onPage) { toldTexts.add (told (onPage)); }
        // The second page may have been reset to null, so it is heard only if present.
        void heardBoth() { heard (*page); if (other != nullptr) heard (*other); }

        void select (LibClass& onPage, int row)
        {
            // Clicks inside the row rather than on its edge: row 2 with a row height of 20 gives y
            // = 50.
            MouseDriver (*onPage.list).click (100, row * onPage.list->rowHeight + 10);
            // The selection is taken up through pending messages, so they are dispatched before
            // the next step reads it.
            onPage.list->dispatchPendingMessages();
        }

        void run (LibClass& onPage, int command, int answerId = TextInputCont::ok, const juce::String& typed = {})
        {
            // Presses the command's button, answers whatever dialog it opened with `answerId` and
            // `typed`, and then collects what the page told.
            onPage.libButClicked (onPage.button (command), command);
            answerDialog (*onPage.dialog, answerId, typed);
            heard (onPage);
        }

        // An instance that writes the file as it likes (an older version, a tool).
        static void otherWriterAdds (const juce::String& name, size_t dataSize)
        {
            // Reads the current default file, appends a zero-filled entry of `dataSize` bytes and
            // writes it back without either page seeing the change.
            LibraryFile theirs;
            theirs.readLibraryFile (getLibraryFile());
            theirs.addEntry (name, juce::MemoryBlock (dataSize, true));
            ASSERT_TRUE (theirs.writeLibraryFile (getLibraryFile()));
        }

        // How many entries of this name the bytes hold: the name field of an
        // entry follows the zero upper bytes of its length and ends in a zero.
        static int entriesNamed (const juce::MemoryBlock& bytes, const juce::String& name)
        {
            const auto* data = static_cast<const char*> (bytes.getData());
            const auto length = (size_t) name.length();
            int found = 0;

            // Starting at 5 keeps the five bytes before `at` in range, and the bound keeps
            // `data[at + length]` in range. For example, "B1" at offset 12 counts only if bytes 7
            // to 11 are zero and byte 14 is zero.
            for (size_t at = 5; at + length < bytes.getSize(); ++at)
                if (std::memcmp (data + at, name.toRawUTF8(), length) == 0 && data[at + length] == 0
                     && std::all_of (data + at - 5, data + at, [] (char c) { return c == 0; }))
                    ++found;

            return found;
        }

        static int entriesNamed (const juce::Array<juce::File>& files, const juce::String& name)
        {
            int found = 0;
            for (const auto& file : files)
            {
                juce::MemoryBlock bytes;
                file.loadFileAsData (bytes);
                found += entriesNamed (bytes, name);
            }
            return found;
        }

        static juce::Array<juce::File> backups()
        {
            juce::Array<juce::File> files;
            // Searches only the default file's folder, matching both "Lib backup.zt6arrlib" and
            // "Lib backup(2).zt6arrlib". `existsAsFile` leaves out entries such as the dangling
            // link that one flow places at the backup's name.
            for (const auto& file : getLibraryFile().getParentDirectory().findChildFiles (juce::File::findFiles, false, "Lib backup*"))
                if (file.existsAsFile())
                    files.add (file);
            return files;
        }

        static juce::Array<juce::File> keptFiles (const juce::File& userFolder)
        {
            // User-saved libraries are the `*.zt6arrlib` files directly in the home folder; the
            // default file is appended so each kept name is counted across all of them together.
            auto files = userFolder.findChildFiles (juce::File::findFiles, false, "*.zt6arrlib");
            files.add (getLibraryFile());
            return files;
        }

        void check (const Flow& flow)
        {
            const auto kept = keptFiles (home.home()), backupFiles = backups();

            for (const auto& name : flow.kept)
                EXPECT_EQ (entriesNamed (kept, name), 1) << name << " in the library files";

            for (const auto& name : flow.backedUp)
            {
                // A backed-up name must also be gone from the kept files, so an entry that is both
                // kept and backed up fails.
                EXPECT_EQ (entriesNamed (kept, name), 0) << name << " in the library files";
                EXPECT_EQ (entriesNamed (backupFiles, name), 1) << name << " in the backups";
            }

            EXPECT_EQ (backupFiles.size(), flow.backups);
            const auto toldAll = toldTexts.joinIntoString (" ");

            for (const auto& backup : backupFiles)
                EXPECT_TRUE (toldAll.contains (backup.getFileName() + ".") || toldAll.contains (backup.getFileName() + " "))
                    << backup.getFileName() << " was never named; told: " << toldAll;

            // Compares every pair of backups byte for byte, so the same content backed up twice
            // under two names fails.
            for (int i = 0; i < backupFiles.size(); ++i)
                for (int j = i + 1; j < backupFiles.size(); ++j)
                {
                    juce::MemoryBlock a, b;
                    backupFiles[i].loadFileAsData (a);
                    backupFiles[j].loadFileAsData (b);
                    EXPECT_FALSE (a == b) << backupFiles[i].getFileName() << " and " << backupFiles[j].getFileName() << " hold the same";
                }
        }

        std::unique_ptr<LibClass> other;
        juce::StringArray toldTexts;
    };

    // Writes `count` in seven-bit length form at the start of the image, so the file claims a
    // different entry count than it holds; for example, four entries counted as 3.
    juce::MemoryBlock counting (juce::MemoryBlock image, juce::uint32 count)
    {
        SevenBitLength::write (static_cast<juce::uint8*> (image.getData()), count);
        return image;
    }
}

TEST_F (LibraryFlowsTest, EveryEntryIsFoundOnceAndEveryBackupIsNamed)
{
    const auto threeEntries = imageOf ({ "E1", "H1", "R1" });

    const Flow flows[] {
        { "SAVE onto the default file after another page's add", threeEntries, [] (LibraryFlowsTest& t) {
              t.addCurrent (*t.other, "B1");
              t.heard (*t.other);
              t.chooser.answer = getLibraryFile();
              t.press (LibClass::save);
              t.heard (*t.page);
              EXPECT_EQ (t.rowNames(), juce::StringArray ({ "E1", "H1", "R1", "B1" })) << "the page took the other's add";
              t.addCurrent (*t.other, "C1");
              t.heard (*t.other);
          },
          { "E1", "H1", "R1", "B1", "C1" }, {}, 0 },

        { "SAVE onto a default file with entries past its count", counting (imageOf ({ "E1", "H1", "R1", "Past" }), 3),
          [] (LibraryFlowsTest& t) {
              // Four entries counted as three: "Past" lies beyond the count, so saving keeps the
              // first three and must put "Past" in exactly one backup.
              t.chooser.answer = getLibraryFile();
              t.press (LibClass::save);
              t.heard (*t.page);
          },
          { "E1", "H1", "R1" }, { "Past" }, 1 },

        { "CLEAR ALL on a full disk, then ADD", threeEntries, [] (LibraryFlowsTest& t) {
              {
                  // With files limited to 100 bytes, the write made by CLEAR ALL answered NO
                  // fails. The later ADD, made after the limit is lifted, must leave only "Later"
                  // in the file, with the three cleared entries backed up.
                  ScopedFileSizeLimit fullDisk (100);
                  t.run (*t.page, LibClass::clearAll, TextInputCont::no);
              }
              EXPECT_EQ (t.toldTexts.joinIntoString (" ").trim(), "The library could not be saved to Lib.zt6arrlib: the disk lets no file grow that large. 3 changes are not saved.");
              t.addCurrent (*t.page, "Later");
              t.heard (*t.page);
          },
          { "Later" }, { "E1", "H1", "R1" }, 1 },

        { "CLEAR ALL with a link to nowhere at the backup's name, then ADD", threeEntries, [] (LibraryFlowsTest& t) {
              // A dangling symbolic link is placed at the backup's name; the backup must go to
              // another name, and nothing may be created at the link's target.
              ASSERT_EQ (::symlink (t.home.home().getChildFile ("gone").getFullPathName().toRawUTF8(),
                                    backupFile().getFullPathName().toRawUTF8()), 0);
              t.run (*t.page, LibClass::clearAll, TextInputCont::no);
              t.addCurrent (*t.page, "Later");
              t.heard (*t.page);
              EXPECT_FALSE (t.home.home().getChildFile ("gone").exists()) << "nothing written through the link";
          },
          { "Later" }, { "E1", "H1", "R1" }, 1 },

        { "CLEAR ALL after another page's add", threeEntries, [] (LibraryFlowsTest& t) {
              // The other page adds n11 first, so the clearing empties only the entries this page
              // had seen.
              t.addCurrent (*t.other, "n11");
              t.heard (*t.other);
              t.run (*t.page, LibClass::clearAll, TextInputCont::no);
              EXPECT_EQ (t.rowNames(), juce::StringArray ({ "n11" })) << "what the page never saw stays";
          },
          { "n11" }, { "E1", "H1", "R1" }, 1 },

        // The backup fits the disk, the list merged with the other's large
        // entry does not: the write fails at the clearing and twice more.
        { "a failed write of an emptied list, retried twice", threeEntries, [] (LibraryFlowsTest& t) {
              otherWriterAdds ("Big", 3000);
              {
                  ScopedFileSizeLimit fullDisk (3000);
                  t.run (*t.page, LibClass::clearAll, TextInputCont::no);
                  // Leaving and rebuilding while the size limit still holds are the two retries
                  // that also fail.
                  t.leave();
                  t.build();
                  t.heard (*t.page);
              }
              t.leave();
          },
          { "Big" }, { "E1", "H1", "R1" }, 1 },

        { "a file with empty entries opened and changed three times", counting (threeEntries, 5), [] (LibraryFlowsTest& t) {
              // The file claims five entries but holds three. Three changes, each followed by a
              // rebuild, must produce a single message and a single backup in all.
              for (const char* name : { "c1", "c2", "c3" })
              {
                  t.addCurrent (*t.page, name);
                  t.heard (*t.page);
                  t.leave();
                  t.build();
                  t.heard (*t.page);
              }
              t.toldTexts.removeEmptyStrings();
              EXPECT_EQ (t.toldTexts.size(), 1) << "told once: " << t.toldTexts.joinIntoString (" | ");
          },
          { "E1", "H1", "R1", "c1", "c2", "c3" }, {}, 1 },

        { "both pages renaming one entry alike", threeEntries, [] (LibraryFlowsTest& t) {
              // The other page renames row 1 first; this page then renames the same row to the
              // same name, and the result must be one H2 with no backup.
              for (auto* onPage : { t.other.get(), t.page.get() })
              {
                  t.select (*onPage, 1);
                  t.run (*onPage, LibClass::rename, TextInputCont::ok, "H2");
              }
              EXPECT_EQ (t.rowNames(), juce::StringArray ({ "E1", "H2", "R1" }));
          },
          { "E1", "H2", "R1" }, {}, 0 },

        { "a rename merged with another page's add", threeEntries, [] (LibraryFlowsTest& t) {
              // This page selects H1 before the other page's add, so the rename is merged with an
              // entry the page has not yet shown.
              t.select (*t.page, 1);
              t.addCurrent (*t.other, "Second B");
              t.heard (*t.other);
              t.run (*t.page, LibClass::rename, TextInputCont::ok, "H2");

              EXPECT_EQ (t.rowNames(), juce::StringArray ({ "E1", "H2", "R1", "Second B" })) << "the entry keeps its row";
              EXPECT_EQ (t.list().selectedRow, 1) << "the highlight stays on it";
              t.press (LibClass::remove);
              EXPECT_EQ (t.question(), "Delete H2 ?");
              // Cancelling DELETE leaves H2 in place, so the expected names still hold it.
              t.answer (TextInputCont::cancel);
          },
          { "E1", "H2", "R1", "Second B" }, {}, 0 },
    };

    for (const auto& flow : flows)
    {
        SCOPED_TRACE (flow.what);
        // Drops the second page and leaves the first before the folder is deleted, so neither can
        // write into the fresh folder.
        other.reset();
        leave();
        toldTexts.clear();
        chooser.answer = juce::File();
        // Deleting the whole folder removes the previous flow's backups and user files, which
        // `check` would otherwise count.
        getLibraryFile().getParentDirectory().deleteRecursively();
        ASSERT_TRUE (replaceFileContent (getLibraryFile(), flow.start));
        build();
        openOther();
        heardBoth();

        flow.run (*this);

        // A flow may end with the page left, so it is heard only if one exists.
        if (page != nullptr)
            heard (*page);

        // Closes both pages, builds a fresh page from what is on disk and hears its opening
        // message, then leaves again. This way everything is written before `check` reads the
        // files.
        other.reset();
        leave();
        build();
        heard (*page);
        leave();
        check (flow);
    }
}

// The entry the page had selected is gone from what another page wrote:
// nothing stays selected, so DELETE, RENAME and APPLY do not act on another.
TEST_F (LibraryFlowsTest, ASelectionWhoseEntryAnotherPageDeletedIsCleared)
{
    // Both pages select R1, and the other page deletes it; this page's later add merges that
    // deletion in, so its selection points at nothing.
    reopenOver (imageOf ({ "E1", "H1", "R1" }));
    openOther();
    select (*page, 2);
    select (*other, 2);
    run (*other, LibClass::remove);

    addCurrent (*page, "Mine");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "E1", "H1", "Mine" }));
    EXPECT_EQ (list().selectedEntry, -1);
    EXPECT_EQ (list().selectedRow, -1);
    // Only the buttons that need no selection stay shown.
    EXPECT_EQ (shownButtons (*page), (std::vector<int> { LibClass::load, LibClass::save, LibClass::clearAll, LibClass::addCurrent }));
}
