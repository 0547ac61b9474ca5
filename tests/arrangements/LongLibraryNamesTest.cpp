#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>
#include <dirent.h>
#include <functional>
#include <sys/stat.h>
#include <vector>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/FileMessages.h"
#include "arrangements/LibraryPageRig.h"
#include "core/FileNameParts.h"
#include "core/NameBeside.h"
#include "core/NumberedNames.h"
#include "core/TemporaryBeside.h"
#include "core/WriterLock.h"

// A library file whose name is as long as its file system takes is written,
// its changes wait and are taken up as any other's: what the page makes
// beside it (its lock, temporaries, backups, waiting files) takes a name that
// fits there too. A name longer than any the disk takes is told as that, the
// name told by its start and its end.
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

// A page over a library of the longest name in the user's own folder writes
// it; while another writer holds it, the page's changes wait beside it, and
// the next page takes them up. A file at a waiting file's name that holds no
// changes is set aside.
TEST_F (LongLibraryNamesTest, APageOverTheLongestNameWritesItAndItsChangesWaitAndAreTakenUp)
{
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

        const auto waiting = namesAddedTo (written);
        ASSERT_EQ (waiting.size(), 1) << "a waiting file beside the library: " << waiting.joinIntoString (", ");
        EXPECT_TRUE (WaitingFile::isNameOfOne (longName.name, waiting[0])) << waiting[0];
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added" })) << "nothing written while held";

        openAnew (library);
        EXPECT_EQ (told(), "1 change that waited while " + FileMessages::told (longName.name) + " could not be saved is in it now.");
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A", "Added", "Held" }));
        EXPECT_EQ (namesInFolder(), written) << "the waiting file is gone";

        ASSERT_TRUE (replaceFileContent (folder().getChildFile (waiting[0]), juce::MemoryBlock ("ZT6 library changes\n", 20)));
        openAnew (library);
        const auto setAside = namesAddedTo (written);
        ASSERT_EQ (setAside.size(), 1) << setAside.joinIntoString (", ");
        EXPECT_EQ (told(), "A file in your folder at a name where changes wait held no changes this page can read: it was set aside as "
                           + FileMessages::told (setAside[0]) + ".");
    }
}

// Two libraries whose names differ only where the names beside them are cut
// short, or one of which is shaped like a name made beside the other, share
// neither a lock nor waiting files: one held by another writer, with changes
// waiting beside it, keeps no page of the other from writing, and gives it
// none of its changes.
TEST_F (LongLibraryNamesTest, TwoLibrariesShareNoLockAndNoWaitingFilesWhateverTheirNames)
{
    const auto beginning = juce::String::repeatedString ("d", 244);
    const auto longName = juce::String::repeatedString ("f", 245) + ".zt6arrlib";

    // The name of a file a name made beside the library would be made from, were it made whole.
    const auto withoutItsLast = [] (const juce::String& name, int characters)
    {
        const auto extension = FileNameParts::extensionOf (name);
        return name.dropLastCharacters (extension.length() + characters) + extension;
    };

    struct Case
    {
        const char* what;
        juce::String library;
        std::function<juce::String (const juce::String& waiting)> other;   // from the waiting file's name beside the library
    };

    const Case cases[] {
        { "two that begin alike", beginning + "1.zt6arrlib", [&] (const juce::String&) { return beginning + "2.zt6arrlib"; } },
        { "one shaped like the other's waiting file", longName,
          [&] (const juce::String& waiting) { return withoutItsLast (waiting, (int) juce::String (" waiting 0123456789abcdef").length()); } },
        { "one shaped like the other's lock", longName,
          [&] (const juce::String&) { return WriterLock::lockFileNameFor (longName).substring (1).dropLastCharacters (5); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        const auto library = startOver (c.library, { "A" });
        {
            const WriterLock otherWriter (library);
            ASSERT_TRUE (otherWriter.isHeld());
            build (library);
            addCurrent (*page, "Held");
            leave();
        }

        juce::Array<juce::File> waiting;

        for (const auto& file : folder().findChildFiles (juce::File::findFiles, false, "*"))
            if (WaitingFile::isNameOfOne (c.library, file.getFileName()))
                waiting.add (file);

        ASSERT_EQ (waiting.size(), 1);
        const auto other = folder().getChildFile (c.other (waiting[0].getFileName()));
        ASSERT_NE (other, library);
        ASSERT_TRUE (replaceFileContent (other, imageOf ({ "B" })));

        const WriterLock otherWriter (library);
        ASSERT_TRUE (otherWriter.isHeld());
        openAnew (other);
        EXPECT_EQ (told(), "") << other.getFileName();
        addCurrent (*page, "Added");
        EXPECT_EQ (told(), "");
        EXPECT_EQ (namesIn (other), juce::StringArray ({ "B", "Added" }));
        EXPECT_EQ (namesIn (library), juce::StringArray ({ "A" }));
        EXPECT_TRUE (waiting[0].existsAsFile()) << "the waiting file stays for a page of its library";
        leave();
    }
}

// What killed writes left beside a library of a long name (the temporaries
// of the library, of a waiting file and of a backup, each a full copy of what
// it was writing) goes at a later write once old, as it does beside a library
// of a short name; another library's that begins alike, and those still
// young, stay.
TEST_F (LongLibraryNamesTest, TemporariesKilledWritesLeftGoAtALaterWriteOnceOld)
{
    struct Case
    {
        juce::String madeBeside;
        bool old, removed;
        const char* what;
    };

    const auto leftBefore = std::time (nullptr) - TemporaryBeside::leftAfterSeconds - 60;

    for (const auto& longName : longNames)
    {
        SCOPED_TRACE (longName.what);
        const auto& name = longName.name;
        const auto other = name.replaceSection (0, 1, "z");
        const Case cases[] {
            { name,                                           true,  true,  "the library's" },
            { WaitingFile::drawName (name),                   true,  true,  "a waiting file's" },
            { NumberedNames::nameFor (name, " backup", 1),    true,  true,  "the library's backup's" },
            { WaitingFile::drawName (name),                   false, false, "young: a page may be writing it" },
            { WaitingFile::drawName (other),                  true,  false, "another library's that begins alike" },
        };

        // Made as a killed program left them: no write of this process's has
        // looked for temporaries beside the library yet.
        const auto make = [] (const juce::File& file, const juce::MemoryBlock& bytes)
        {
            const int made = ::open (file.getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            ASSERT_GE (made, 0) << file.getFileName();
            ASSERT_EQ (::write (made, bytes.getData(), bytes.getSize()), (ssize_t) bytes.getSize());
            ::close (made);
        };

        leave();
        ASSERT_TRUE (folder().deleteRecursively() && folder().createDirectory());
        const auto library = folder().getChildFile (name);
        ASSERT_NO_FATAL_FAILURE (make (library, imageOf ({ "A" })));
        juce::StringArray temporaries;

        for (const auto& c : cases)
        {
            const auto path = folder().getChildFile (TemporaryBeside::drawName (c.madeBeside));
            temporaries.add (path.getFileName());
            ASSERT_NO_FATAL_FAILURE (make (path, juce::MemoryBlock ("in flight", 9)));

            const struct timespec times[2] { { leftBefore, 0 }, { leftBefore, 0 } };

            if (c.old)
                ASSERT_EQ (::utimensat (AT_FDCWD, path.getFullPathName().toRawUTF8(), times, 0), 0);
        }

        build (library);
        addCurrent (*page, "B");
        EXPECT_EQ (told(), "");

        for (int i = 0; i < (int) std::size (cases); ++i)
            EXPECT_EQ (folder().getChildFile (temporaries[i]).existsAsFile(), ! cases[i].removed) << cases[i].what;
    }
}
