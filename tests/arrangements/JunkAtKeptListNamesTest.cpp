#include <gtest/gtest.h>

#include "arrangements/UnsavedListsRig.h"
#include "core/NumberedNames.h"
#include "support/ChildAsUser.h"
#include "support/FileCallPause.h"
#include "support/ScopedOrdinaryRights.h"

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

// Files that hold no kept list, at the names kept lists take: another member
// of a shared folder makes them, again and again, at the names lists are kept
// under or at those pages claim them under. However many there are, a page's
// opening costs about one listing of the folder: each file is moved to a
// backup, and told for what it is, and one made again with the same bytes
// takes no new name.
namespace
{
    class JunkAtKeptListNamesTest : public UnsavedListsRig
    {
    protected:
        enum class Names { kept, claimed, afterAPipe };

        // A page's opening takes at most this many looks at names for each
        // file beside the library, beyond a few of its own.
        static constexpr int looksPerFile = 4, looksOfItsOwn = 50;

        static juce::String libraryName() { return getLibraryFile().getFileName(); }

        static juce::String junkName (Names names, int number)
        {
            if (names == Names::claimed)
                return "Lib unsaved taken " + juce::String (number) + ".zt6arrlib";

            return NumberedNames::nameFor (libraryName(), " unsaved", names == Names::afterAPipe ? number + 1 : number);
        }

        static juce::String backupName (int number)
        {
            return NumberedNames::nameFor (libraryName(), " unsaved backup", number);
        }

        static juce::MemoryBlock bytesOf (const juce::String& text)
        {
            return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
        }

        static juce::MemoryBlock junk (int number) { return bytesOf ("junk " + juce::String (number)); }

        static void make (const juce::String& name, const juce::MemoryBlock& bytes)
        {
            ASSERT_TRUE (kept (name).replaceWithData (bytes.getData(), bytes.getSize())) << name;
        }

        static juce::StringArray namesBeside()
        {
            juce::StringArray names;

            for (const auto& file : getLibraryFile().getParentDirectory().findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
                names.add (file.getFileName());

            names.sort (false);
            return names;
        }

        // What the page tells of `files` junk files moved to the first backups.
        static juce::String movedToBackups (int files)
        {
            return juce::String (files) + " files at names where changes to Lib.zt6arrlib are kept hold no changes this "
                   "page can read: they were moved to " + backupName (1) + ", " + backupName (2) + ", " + backupName (3)
                   + " and " + juce::String (files - 3) + " more.";
        }

        // What the page tells of `files` junk files made again, which the
        // first backups held byte for byte already: they went.
        static juce::String heldByBackups (int files)
        {
            return juce::String (files) + " files at names where changes to Lib.zt6arrlib are kept hold no changes this "
                   "page can read: " + backupName (1) + ", " + backupName (2) + ", " + backupName (3) + " and "
                   + juce::String (files - 3) + " more held the same bytes already, so they were removed.";
        }

        // The library alone, with the entry "A".
        void startOver()
        {
            leave();
            getLibraryFile().getParentDirectory().deleteRecursively();
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf ({ "A" })));
        }

        struct Counted
        {
            int looks = 0, listings = 0;
        };

        // A page opens and tells what it found; the looks at names and the
        // listings of folders its opening took.
        Counted openAndTell (juce::String& toldThen)
        {
            Counted counted;
            {
                const FileCallPause::LooksCounted looks;
                const FileCallPause::ListingsCounted listings;
                build();
                counted = { looks.count(), listings.count() };
            }

            toldThen = told();
            return counted;
        }
    };
}

// Each kind of junk cost an opening a second listing, and each kind had its
// fault besides: junk was moved twice, to another claimed name first; behind
// a pipe at the first kept list's name, none was ever moved to a backup.
TEST_F (JunkAtKeptListNamesTest, AnOpeningOverJunkTakesOneListingAndMovesEachFileToABackupOnce)
{
    constexpr int files = 1000;

    struct Case
    {
        const char* what;
        Names names;
    };

    const Case cases[] {
        { "junk at the names lists are kept under", Names::kept },
        { "junk at the names lists are claimed under", Names::claimed },
        { "a pipe at the first kept list's name, junk at the others", Names::afterAPipe },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startOver();
        const auto pipe = kept (junkName (Names::kept, 1));

        if (c.names == Names::afterAPipe)
            ASSERT_EQ (::mkfifo (pipe.getFullPathName().toRawUTF8(), 0600), 0);

        juce::StringArray namesAfterTheFirst;

        for (const bool first : { true, false })
        {
            SCOPED_TRACE (first ? "the first opening" : "the junk made again");

            for (int number = 1; number <= files; ++number)
                make (junkName (c.names, number), junk (number));

            const int filesBeside = namesBeside().size();
            int moves = 0;
            juce::String toldThen;
            Counted counted;
            {
                const FileCallPause::BeforeNameChange moved ([&moves] { ++moves; });
                counted = openAndTell (toldThen);
            }

            EXPECT_EQ (counted.listings, 1);
            EXPECT_LT (counted.looks, looksPerFile * filesBeside + looksOfItsOwn);
            const auto pipeLeft = c.names == Names::afterAPipe ? " Something that is not a file stands at a name where changes to "
                                                                 "Lib.zt6arrlib are kept: it was left as it is."
                                                               : "";
            EXPECT_EQ (toldThen, (first ? movedToBackups (files) : heldByBackups (files)) + pipeLeft);
            EXPECT_EQ (rowNames(), juce::StringArray ({ "A" }));
            leave();

            if (first)
                EXPECT_EQ (moves, files) << "each moved to its backup from where it stood";

            for (int number = 1; number <= files; ++number)
            {
                EXPECT_FALSE (kept (junkName (c.names, number)).exists()) << number;
                juce::MemoryBlock backup;
                ASSERT_TRUE (kept (backupName (number)).loadFileAsData (backup)) << number;
                ASSERT_EQ (backup, junk (number)) << number;
            }

            if (first)
                namesAfterTheFirst = namesBeside();
            else
                EXPECT_EQ (namesBeside(), namesAfterTheFirst) << "the junk made again has the backups it had, and no new name";
        }

        struct stat atThePipesName {};

        if (c.names == Names::afterAPipe)
            EXPECT_TRUE (::lstat (pipe.getFullPathName().toRawUTF8(), &atThePipesName) == 0 && S_ISFIFO (atThePipesName.st_mode))
                << "the pipe is left as it stands";
    }
}

// Where every backup's name was taken, each file walked all of them, and
// walked them again at every opening: 20 files over 10,000 names froze the
// page. The junk stays where a claim left it, and is told so.
TEST_F (JunkAtKeptListNamesTest, WhereEveryBackupNameIsTakenAnOpeningWalksNoName)
{
    constexpr int files = 20;
    startOver();

    for (int number = 1; number <= NumberedNames::lastNumber; ++number)
        make (backupName (number), bytesOf ("an earlier backup " + juce::String (number)));

    for (int number = 1; number <= files; ++number)
        make (junkName (Names::kept, number), junk (number));

    juce::StringArray namesAfterTheFirst;

    for (const bool first : { true, false })
    {
        SCOPED_TRACE (first ? "the first opening" : "the next one");
        const int filesBeside = namesBeside().size();
        juce::String toldThen;
        const auto counted = openAndTell (toldThen);

        EXPECT_EQ (counted.listings, 1);
        EXPECT_LT (counted.looks, looksPerFile * filesBeside + looksOfItsOwn);
        EXPECT_EQ (toldThen, juce::String (files) + " files at names where changes to Lib.zt6arrlib are kept hold no "
                             "changes this page can read: they could not be moved to backups.");
        leave();

        if (first)
            namesAfterTheFirst = namesBeside();
        else
            EXPECT_EQ (namesBeside(), namesAfterTheFirst) << "claimed where it stands";
    }

    EXPECT_EQ (namesAfterTheFirst.size(), 1 + NumberedNames::lastNumber + files) << namesAfterTheFirst.joinIntoString (", ");
}

// Whose the files are is said only where another user owns them: what
// stands at those names may be the user's own list, cut short.
TEST_F (JunkAtKeptListNamesTest, FilesAtKeptNamesAreToldAsAnotherUsersOnlyWhereTheyAre)
{
    const auto someoneElse = idsOfNoOne (1).front();
    const juce::String where ("where changes to Lib.zt6arrlib are kept ");
    const auto backups = "Lib unsaved backup.zt6arrlib, Lib unsaved backup(2).zt6arrlib and Lib unsaved backup(3).zt6arrlib.";

    struct Case
    {
        const char* what;
        int files, othersFiles;
        juce::String told;
    };

    const Case cases[] {
        { "a file of the user's own", 1, 0, "A file at a name " + where + "holds no changes this page can read: it "
                                            "was moved to Lib unsaved backup.zt6arrlib." },
        { "a file of another user's", 1, 1, "A file at a name " + where + "holds no changes this page can read "
                                            "(another user's file): it was moved to Lib unsaved backup.zt6arrlib." },
        { "three files, one another user's", 3, 1, "3 files at names " + where + "hold no changes this page can "
                                                   "read (1 of them another user's): they were moved to " + backups },
        { "three files of other users'", 3, 3, "3 files at names " + where + "hold no changes this page can read "
                                               "(other users' files): they were moved to " + backups },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startOver();

        for (int number = 1; number <= c.files; ++number)
        {
            make (junkName (Names::kept, number), junk (number));

            if (number <= c.othersFiles
                 && ::chown (kept (junkName (Names::kept, number)).getFullPathName().toRawUTF8(), someoneElse, someoneElse) != 0)
                GTEST_SKIP() << "this user may not give a file away, so no file of another user's can be made: "
                             << std::strerror (errno);
        }

        build();
        EXPECT_EQ (told(), c.told);
    }
}

// A file made again with the bytes a backup holds, where the page may not
// remove it (a folder it may not write in): it stays, and the page says it
// could not be moved, never that it went.
TEST_F (JunkAtKeptListNamesTest, AFileThatCannotBeRemovedIsNeverSaidToHaveGone)
{
    startOver();
    make (backupName (1), junk (1));
    make (junkName (Names::kept, 1), junk (1));
    const auto folder = getLibraryFile().getParentDirectory().getFullPathName();
    juce::String toldThen;
    ASSERT_EQ (::chmod (folder.toRawUTF8(), 0555), 0);
    {
        const ScopedOrdinaryRights asAnyUser;
        build();
        toldThen = told();
        leave();
    }
    ASSERT_EQ (::chmod (folder.toRawUTF8(), 0755), 0);

    EXPECT_EQ (toldThen, "A file at a name where changes to Lib.zt6arrlib are kept holds no changes this page can read: it could "
                         "not be moved to a backup.");
    EXPECT_TRUE (kept (junkName (Names::kept, 1)).existsAsFile());
}
