#include <gtest/gtest.h>

#include <sys/stat.h>

#include "arrangements/DefaultLibrary.h"
#include "arrangements/KilledLibraryPage.h"
#include "arrangements/UnsavedListsRig.h"

// What a writer that ended half-way through a write of kept lists leaves
// beside a library is ended by whoever writes the library next, a SAVE onto
// it too, and a list's changes are made in the library once, whatever
// instant its page is killed at, also where the list waits in the user's own
// folder on another file system than the library's.
namespace
{
    class WritesLeftHalfDoneTest : public UnsavedListsRig
    {
    protected:
        // The names beside the library but those every write leaves: the
        // library, its lock, and temporaries a killed write left, which a
        // later write removes once they are old.
        static juce::StringArray leftIn (const juce::File& folder)
        {
            juce::StringArray left;

            for (const auto& file : folder.findChildFiles (juce::File::findFiles, false, "*Lib*"))
                if (! juce::StringArray ({ "Lib.zt6arrlib", ".Lib.zt6arrlib.lock" }).contains (file.getFileName())
                     && ! file.getFileName().contains ("_temp"))
                    left.add (file.getFileName());

            return left;
        }

        // A name for a folder on another file system than the user's home
        // (where /dev/shm is one); none where there is none.
        juce::File aFolderOnAnotherFileSystem() const
        {
            const juce::File memory ("/dev/shm");
            struct stat usersDisk {}, memoryDisk {};

            if (! memory.isDirectory() || ! memory.hasWriteAccess() || ::stat (home.home().getFullPathName().toRawUTF8(), &usersDisk) != 0
                 || ::stat (memory.getFullPathName().toRawUTF8(), &memoryDisk) != 0 || usersDisk.st_dev == memoryDisk.st_dev)
                return {};

            return memory.getNonexistentChildFile ("zt6-studio", {}, false);
        }

        // The page's messages, those it gave as it opened and those it gave
        // as it took up what it found later: a message on view keeps lists
        // found later waiting until it is answered, as a user would.
        juce::String openAndSettle (const juce::File& library)
        {
            build (library);
            auto toldThen = told();
            settle();
            return (toldThen + " " + told()).trim();
        }

        // A page of the same user that reaches the library by its own path
        // (its own folder is the library's, as for a SAVE onto it) takes up
        // what lies beside the library and deletes the entry: whether it held it.
        bool aPageAtTheLibrarysOwnPathDeletes (const juce::File& library, const juce::String& name)
        {
            openAndSettle (library);
            const bool held = rowNames().contains (name);

            if (held)
                deleteOnPage (name);

            EXPECT_EQ (told(), "");
            leave();
            ClosedLibraryPages::takeUp (library);
            return held;
        }
    };
}

// Another plug-in was killed while it wrote a kept list into a library: the
// list moved out of the way of pages, and the library as it was to be kept
// beside it. A SAVE onto that library from a page of another default file
// ends that write first, so the next writer finds nothing to end and the
// library holds what was saved.
TEST_F (WritesLeftHalfDoneTest, ASaveOntoALibraryAWriterLeftHalfWrittenKeepsWhatWasSaved)
{
    const auto other = home.home().getChildFile ("studio").getChildFile ("Lib.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (other, imageOf ({ "A" })));
    ASSERT_TRUE (other.getSiblingFile (".Lib.zt6arrlib.writing 1").replaceWithData (listAdding ({ "X" }).getData(),
                                                                                  listAdding ({ "X" }).getSize()));
    ASSERT_TRUE (other.getSiblingFile (".Lib.zt6arrlib.writing").replaceWithData (imageOf ({ "A", "X" }).getData(),
                                                                                imageOf ({ "A", "X" }).getSize()));
    ASSERT_TRUE (other.getSiblingFile (".Lib.zt6arrlib.lock").create()) << "the lock that writer took";

    addCurrent (*page, "Saved");
    const auto saved = rowNames();
    chooser.answer = other;
    press (LibClass::save);
    EXPECT_EQ (told(), "");
    EXPECT_EQ (namesIn (other), saved);
    EXPECT_EQ (leftIn (other.getParentDirectory()).joinIntoString (", "), "") << "the half-done write was ended";

    DefaultLibrary next (other);
    LibraryFile list;
    ASSERT_EQ (next.read (list), LibraryRead::whole);
    list.addEntry ("Next", juce::MemoryBlock (327, true));
    ASSERT_TRUE (next.write (list).ok);

    auto expected = saved;
    expected.add ("Next");
    EXPECT_EQ (namesIn (other), expected) << "the next writer keeps what was saved";
}

// The library lies on another file system than the user's own folder (where
// /dev/shm is one), reached through the user's link, and a list kept in the
// user's own folder adds an entry. A page takes it up and is killed right
// before one of the renames, links and removals its write takes, each in
// turn; then a page of the same user's at the library's own path takes up
// what lies beside it and deletes that entry wherever the library holds it,
// or the next page opens first. The entry deleted never comes back, and
// nothing the list kept is lost; nothing of the write is left in either folder.
TEST_F (WritesLeftHalfDoneTest, AListInTheUsersFolderOnAnotherFileSystemIsMadeInTheLibraryOnceWhateverInstantItsPageIsKilledAt)
{
    const auto studio = aFolderOnAnotherFileSystem();

    if (studio == juce::File())
        GTEST_SKIP() << "no folder on another file system than " << home.home().getFullPathName() << " to keep the library in";

    const auto library = studio.getChildFile ("Lib.zt6arrlib");
    const auto usersFolder = getLibraryFile().getParentDirectory();
    ASSERT_TRUE (studio.createDirectory());

    for (const bool anotherDeletes : { true, false })
    {
        SCOPED_TRACE (anotherDeletes ? "a page at the library's own path deletes the entry" : "the next page opens first");
        bool openedWhole = false;

        for (int killedAt = 1; ! openedWhole && killedAt < 100; ++killedAt)
        {
            SCOPED_TRACE ("killed before name change " + juce::String (killedAt));
            leave();
            ASSERT_TRUE (studio.deleteRecursively() && studio.createDirectory() && usersFolder.deleteRecursively()
                         && usersFolder.createDirectory());
            ASSERT_TRUE (replaceFileContent (library, imageOf ({ "A", "B" })));
            ASSERT_TRUE (library.createSymbolicLink (getLibraryFile(), true));
            forgetClosedPages();

            const auto usersOwnPlace = ReachedFile::reach (getLibraryFile(), ReachedFile::Folders::mustExist,
                                                           ReachedFile::LastName::asNamed);
            ASSERT_TRUE (KeptList::keep (usersOwnPlace, listAdding ({ "X" }), true));

            openedWhole = KilledLibraryPage::run (getLibraryFile(), killedAt).opened;
            const bool deleted = anotherDeletes && aPageAtTheLibrarysOwnPathDeletes (library, "X");

            openAndSettle (getLibraryFile());
            EXPECT_EQ (rowNames(), deleted ? juce::StringArray ({ "A", "B" }) : juce::StringArray ({ "A", "B", "X" }));
            EXPECT_EQ (namesIn (library), rowNames());
            EXPECT_EQ (leftIn (studio).joinIntoString (", "), "") << "left beside the library";
            EXPECT_EQ (leftIn (usersFolder).joinIntoString (", "), "") << "left in the user's own folder";
        }

        EXPECT_TRUE (openedWhole) << "the page made every step of its opening at last";
    }

    leave();
    EXPECT_TRUE (studio.deleteRecursively());
}

// As above, with the page killed once the list it took up from the user's own
// folder was carried beside the library and had gone from that folder. Then
// the user's folder is removed, and made again with the user's link, before
// the next page opens: that page takes up the list carried, found by the
// path of the folder it came from.
TEST_F (WritesLeftHalfDoneTest, AListCarriedBesideTheLibraryIsTakenUpAfterTheUsersFolderWasMadeAgain)
{
    const auto studio = aFolderOnAnotherFileSystem();

    if (studio == juce::File())
        GTEST_SKIP() << "no folder on another file system than " << home.home().getFullPathName() << " to keep the library in";

    const auto library = studio.getChildFile ("Lib.zt6arrlib");
    const auto usersFolder = getLibraryFile().getParentDirectory();
    int carriedAlone = 0;
    bool openedWhole = false;

    for (int killedAt = 1; ! openedWhole && killedAt < 100; ++killedAt)
    {
        SCOPED_TRACE ("killed before name change " + juce::String (killedAt));
        leave();
        ASSERT_TRUE ((! studio.exists() || studio.deleteRecursively()) && studio.createDirectory()
                     && usersFolder.deleteRecursively() && usersFolder.createDirectory());
        ASSERT_TRUE (replaceFileContent (library, imageOf ({ "A", "B" })));
        ASSERT_TRUE (library.createSymbolicLink (getLibraryFile(), true));
        forgetClosedPages();

        const auto usersOwnPlace = ReachedFile::reach (getLibraryFile(), ReachedFile::Folders::mustExist, ReachedFile::LastName::asNamed);
        ASSERT_TRUE (KeptList::keep (usersOwnPlace, listAdding ({ "X" }), true));
        openedWhole = KilledLibraryPage::run (getLibraryFile(), killedAt).opened;

        // Only where the list carried is all that is left of it.
        const bool carried = studio.findChildFiles (juce::File::findFiles, false, ".Lib.zt6arrlib.carried *").size() == 1;

        if (! carried || ! leftIn (usersFolder).isEmpty())
            continue;

        ++carriedAlone;
        ASSERT_TRUE (usersFolder.deleteRecursively() && usersFolder.createDirectory());
        ASSERT_TRUE (library.createSymbolicLink (getLibraryFile(), true));

        openAndSettle (getLibraryFile());
        EXPECT_EQ (rowNames().joinIntoString (", "), "A, B, X");
        EXPECT_EQ (namesIn (library), rowNames());
        EXPECT_EQ (leftIn (studio).joinIntoString (", "), "") << "left beside the library";
    }

    EXPECT_GT (carriedAlone, 0) << "no instant left the list carried alone";
    leave();
    EXPECT_TRUE (studio.deleteRecursively());
}

// A list an earlier version carried beside the library (named by the disk
// and number of the user's folder) and was killed with is taken up as well.
TEST_F (WritesLeftHalfDoneTest, AListAnEarlierVersionCarriedBesideTheLibraryIsTakenUp)
{
    const auto studio = home.home().getChildFile ("studio");
    const auto library = studio.getChildFile ("Lib.zt6arrlib");
    const auto usersFolder = getLibraryFile().getParentDirectory();
    leave();
    ASSERT_TRUE (replaceFileContent (library, imageOf ({ "A" })));
    ASSERT_TRUE (getLibraryFile().deleteFile());
    ASSERT_TRUE (library.createSymbolicLink (getLibraryFile(), true));

    struct stat folder {};
    ASSERT_EQ (::stat (usersFolder.getFullPathName().toRawUTF8(), &folder), 0);
    const auto earlierName = ".Lib.zt6arrlib.carried " + juce::String ((int) ::geteuid()) + " "
                           + juce::String ((juce::uint64) folder.st_dev) + "-" + juce::String ((juce::uint64) folder.st_ino);
    ASSERT_TRUE (replaceFileContent (studio.getChildFile (earlierName), listAdding ({ "Y" })));

    openAndSettle (getLibraryFile());
    EXPECT_EQ (rowNames().joinIntoString (", "), "A, Y");
    EXPECT_EQ (namesIn (library), rowNames());
    EXPECT_EQ (leftIn (studio).joinIntoString (", "), "");
}
