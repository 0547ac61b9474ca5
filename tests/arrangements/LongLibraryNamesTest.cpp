#include <gtest/gtest.h>

#include <cstring>
#include <dirent.h>
#include <functional>
#include <vector>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/FileMessages.h"
#include "arrangements/KeptListClaim.h"
#include "arrangements/LibraryPageRig.h"
#include "core/NameBeside.h"
#include "core/WriterLock.h"

// A library file whose name is as long as its file system takes is written,
// kept for later and taken up as any other: what the page makes beside it
// (its lock, temporaries, backups, kept lists, a write's journal) takes a
// name that fits there too. A name longer than any the disk takes is told
// as that, the name told by its start and its end.
namespace
{
    class LongLibraryNamesTest : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        juce::File folder() const { return home.home().getChildFile ("long names"); }

        // The names in the folder as the file system holds them, each checked
        // to be made of whole characters.
        juce::StringArray namesInFolder() const
        {
            juce::StringArray names;
            auto* listed = ::opendir (folder().getFullPathName().toRawUTF8());

            if (listed == nullptr)
                return names;

            while (const auto* entry = ::readdir (listed))
            {
                if (std::strcmp (entry->d_name, ".") == 0 || std::strcmp (entry->d_name, "..") == 0)
                    continue;

                EXPECT_TRUE (juce::CharPointer_UTF8::isValidString (entry->d_name, (int) std::strlen (entry->d_name)))
                    << "a character cut in two in a name beside " << entry->d_name;
                names.add (juce::String::fromUTF8 (entry->d_name));
            }

            ::closedir (listed);
            names.sort (false);
            return names;
        }

        // The names that came into the folder since it held `before`.
        juce::StringArray namesAddedTo (const juce::StringArray& before) const
        {
            juce::StringArray added;

            for (const auto& name : namesInFolder())
                if (! before.contains (name))
                    added.add (name);

            return added;
        }

        // The folder starts over, holding a library of these entries at the name.
        juce::File startOver (const juce::String& name, const juce::StringArray& entries)
        {
            leave();
            EXPECT_TRUE (folder().deleteRecursively());
            EXPECT_TRUE (folder().createDirectory());
            const auto library = folder().getChildFile (name);
            EXPECT_TRUE (replaceFileContent (library, imageOf (entries)));
            ClosedLibraryPages::takeUp (library);
            return library;
        }

        // What this process knew of the pages that closed over the library is
        // forgotten, and a page opens over it, as in another process.
        void openAnew (const juce::File& library)
        {
            leave();
            ClosedLibraryPages::takeUp (library);
            build (library);
        }
    };

    const auto twoByteLetter = juce::String::fromUTF8 ("\xc3\xa4");

    struct LongName
    {
        const char* what;
        juce::String name;
    };

    const LongName longNames[] {
        { "255 bytes",           juce::String::repeatedString ("a", 245) + ".zt6arrlib" },
        { "254 bytes",           juce::String::repeatedString ("b", 244) + ".zt6arrlib" },
        { "two-byte letters",    juce::String::repeatedString (twoByteLetter, 122) + ".zt6arrlib" },
    };

    const auto tooLongName = juce::String::repeatedString ("c", 246) + ".zt6arrlib";
}

// SAVE onto a file of the longest name lands and reads back; SAVE or LOAD of
// a name longer than the disk takes says why nothing was written or read.
TEST_F (LongLibraryNamesTest, ASaveOntoTheLongestNameLandsAndANameTooLongIsToldSo)
{
    struct Case
    {
        const char* what;
        juce::String name;
        std::function<void()> command;
        juce::String told;  // nothing for a write that lands
    };

    const auto save = [this] { press (LibClass::save); };
    const auto loadUnsaved = [this] { press (LibClass::load); answer (TextInputCont::no); };

    std::vector<Case> cases {
        { "SAVE onto 256 bytes", tooLongName, save,
          FileMessages::told (tooLongName) + " could not be written: its name is too long for its disk." },
        { "LOAD from 256 bytes", tooLongName, loadUnsaved,
          FileMessages::told (tooLongName) + " could not be read: its name is too long for its disk." },
    };

    for (const auto& longName : longNames)
        cases.push_back ({ longName.what, longName.name, save, {} });

    ASSERT_TRUE (folder().createDirectory());
    addCurrent (*page, "Saved");
    ASSERT_EQ (told(), "");

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ASSERT_EQ (c.name.getNumBytesAsUTF8() > NameBeside::longestName, c.told.isNotEmpty());
        const auto file = folder().getChildFile (c.name);
        chooser.answer = file;
        c.command();

        EXPECT_EQ (told(), c.told);

        if (c.told.isEmpty())
            EXPECT_EQ (namesIn (file), rowNames());
    }
}

// A page over a library of the longest name writes it; while another writer
// holds it, the page keeps its changes beside it, and the next page finds
// that list and takes it up, also where a page that claimed it ended. A list found that cannot be read whole is backed
// up, and found backed up once the same bytes come again.
TEST_F (LongLibraryNamesTest, APageOverTheLongestNameWritesItAndKeepsAndTakesUpItsChanges)
{
    const juce::MemoryBlock unreadable ("ZT6 library changes\n", 20);

    for (const auto& longName : longNames)
    {
        SCOPED_TRACE (longName.what);
        const auto library = startOver (longName.name, { "A" });
        build (library);
        EXPECT_EQ (told(), "");

        addCurrent (*page, "Added");
        EXPECT_EQ (told(), "");
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added" }));

        const auto written = namesInFolder();
        {
            const WriterLock otherWriter (library);
            ASSERT_TRUE (otherWriter.isHeld());
            addCurrent (*page, "Held");
            leave();
        }

        const auto keptLists = namesAddedTo (written);
        ASSERT_EQ (keptLists.size(), 1) << "a list kept beside the library: " << keptLists.joinIntoString (", ");
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added" })) << "nothing written while held";

        // A page claimed it and ended before it wrote the library: it stays
        // under the name it was claimed with.
        ASSERT_NE (KeptListClaim::claim (ReachedFile::reach (folder().getChildFile (keptLists[0])), ReachedFile::reach (library)),
                   nullptr);
        const auto claimedLists = namesAddedTo (written);
        ASSERT_EQ (claimedLists.size(), 1) << claimedLists.joinIntoString (", ");
        EXPECT_NE (claimedLists[0], keptLists[0]);

        openAnew (library);
        EXPECT_EQ (told(), "Changes kept while " + FileMessages::told (longName.name) + " could not be saved are in it now.");
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added", "Held" }));
        EXPECT_EQ (namesInFolder(), written) << "the list and the write's journal are gone";

        // The same bytes that cannot be read whole at the kept list's name, twice.
        juce::StringArray toldOfIt, backedUp;

        for (int time = 1; time <= 2; ++time)
        {
            ASSERT_TRUE (replaceFileContent (folder().getChildFile (keptLists[0]), unreadable));
            openAnew (library);
            toldOfIt.add (told());
            backedUp.add (namesAddedTo (written).joinIntoString (" | "));
        }

        EXPECT_TRUE (toldOfIt[0].startsWith ("A file at a name where changes to " + FileMessages::told (longName.name)
                                             + " are kept holds no changes"))
            << toldOfIt[0];
        EXPECT_TRUE (toldOfIt[0].endsWith (": it was moved to " + FileMessages::told (backedUp[0]) + ".")) << "one backup: " << backedUp[0];
        EXPECT_EQ (backedUp[1], backedUp[0]) << "backed up once for its bytes";
        EXPECT_EQ (toldOfIt[1], toldOfIt[0]) << "the backup found again is named again";

        juce::MemoryBlock bytes;
        ASSERT_TRUE (folder().getChildFile (backedUp[0]).loadFileAsData (bytes));
        EXPECT_TRUE (bytes == unreadable);
    }
}

// Two libraries whose long names differ only where their names beside them
// are cut short share neither a lock nor kept lists: one held by another
// writer, with changes kept beside it, keeps no page of the other from
// writing, and gives it none of its changes.
TEST_F (LongLibraryNamesTest, TwoLongNamesThatBeginAlikeShareNoLockAndNoKeptLists)
{
    const auto beginning = juce::String::repeatedString ("d", 244);
    const auto library = startOver (beginning + "1.zt6arrlib", { "A" });
    const auto alike = folder().getChildFile (beginning + "2.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (alike, imageOf ({ "B" })));

    const WriterLock otherWriter (library);
    ASSERT_TRUE (otherWriter.isHeld());
    build (library);
    addCurrent (*page, "Held");
    openAnew (alike);

    EXPECT_EQ (told(), "");
    addCurrent (*page, "Added");
    EXPECT_EQ (told(), "");
    EXPECT_EQ (namesIn (alike), juce::StringArray ({ "B", "Added" }));
    EXPECT_EQ (namesIn (library), juce::StringArray ({ "A" }));
}
