#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "arrangements/ClosedLibraryPages.h"
#include "arrangements/FileMessages.h"
#include "arrangements/LibraryPageRig.h"
#include "core/NumberedNames.h"
#include "core/WriterLock.h"
#include "support/ChildAsUser.h"
#include "support/FileCallPause.h"
#include "support/FileStanding.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedOrdinaryRights.h"
#include "support/ScopedUnreadableFile.h"

// Each cause the system gives for a library that could not be read or saved
// is named in the page's message, in a musician's words: the folder may not
// be written, the disk is full, something that is not a file stands at the
// name, the file is no library, something else changed the folder as the
// page wrote there; never one that did not happen.
namespace
{
    const juce::String notSaved ("The library could not be saved to Lib.zt6arrlib: ");

    class FailureCausesTest : public ::testing::Test, protected LibraryPageRig
    {
    protected:
        juce::File folder() const { return getLibraryFile().getParentDirectory(); }

        static juce::File lockFile() { return getLibraryFile().getSiblingFile (".Lib.zt6arrlib.lock"); }

        static juce::File besideLibrary (const juce::String& name) { return getLibraryFile().getSiblingFile (name); }

        // The page goes and what this process knew of it is forgotten; the
        // library's folder is made anew, holding a library of these entries.
        void startOver (const juce::StringArray& names)
        {
            leave();
            ClosedLibraryPages::takeUp (getLibraryFile());
            ASSERT_TRUE (folder().deleteRecursively());
            ASSERT_TRUE (folder().createDirectory());
            ASSERT_TRUE (replaceFileContent (getLibraryFile(), imageOf (names)));
        }

        // A page opens over the library of "A" without a word, and its ADD is
        // told as not saved for what holds the name of the library's lock,
        // with who may remove that, and where the change is.
        void expectAnAddToldFor (const juce::String& atTheLocksName, const juce::String& whereTheChangeIs)
        {
            build();
            EXPECT_EQ (told(), "");
            addCurrent (*page, "Mine");
            EXPECT_EQ (told(), notSaved + atTheLocksName + " holds the name of its lock, .Lib.zt6arrlib.lock, "
                               "which whoever made it or the folder's owner can remove. " + whereTheChangeIs);
            EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A" }));
            leave();
        }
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
// name, and no two read alike, on a read or on a write. (A read makes,
// moves and grows no file: what only those meet has words for a write alone.)
TEST (FileMessages, EveryCauseHasWordsOfItsOwn)
{
    const FileProblem ofAWrite[] { FileProblem::missing, FileProblem::notAFile, FileProblem::plantedLink, FileProblem::linkLoop,
                                   FileProblem::denied, FileProblem::readOnly, FileProblem::diskFull, FileProblem::tooLarge,
                                   FileProblem::lockNameTaken, FileProblem::lockNotAFile, FileProblem::lockShut,
                                   FileProblem::nameTooLong, FileProblem::lockNotALockFile,
                                   FileProblem::lockHeld, FileProblem::changedMeanwhile, FileProblem::notUsersOwnFolder,
                                   FileProblem::namesUsedUp, FileProblem::diskFailed, FileProblem::networkLost,
                                   FileProblem::networkUnreachable, FileProblem::disconnected, FileProblem::diskRemoved,
                                   FileProblem::remoteFailed, FileProblem::lockUnavailable, FileProblem::keyMissing,
                                   FileProblem::inUse, FileProblem::tooManyOpen, FileProblem::outOfMemory,
                                   FileProblem::interrupted, FileProblem::nameNotAllowed, FileProblem::tooManyLinks,
                                   FileProblem::otherDisk, FileProblem::unsupported, FileProblem::quotaFull,
                                   FileProblem::largerThanItsReaders };
    const FileProblem ofARead[] { FileProblem::missing, FileProblem::notAFile, FileProblem::plantedLink, FileProblem::linkLoop,
                                  FileProblem::denied, FileProblem::tooLarge, FileProblem::nameTooLong, FileProblem::diskFailed,
                                  FileProblem::networkLost, FileProblem::networkUnreachable, FileProblem::disconnected,
                                  FileProblem::diskRemoved, FileProblem::remoteFailed, FileProblem::lockUnavailable,
                                  FileProblem::keyMissing, FileProblem::inUse, FileProblem::tooManyOpen,
                                  FileProblem::outOfMemory, FileProblem::interrupted, FileProblem::nameNotAllowed,
                                  FileProblem::unsupported, FileProblem::shorterThanItsSize };

    const auto whyNotWritten = [] (FileProblem problem) { return FileMessages::whyNotWritten (problem, ".Lib.zt6arrlib.lock"); };
    const auto expectWordsOfTheirOwn = [] (const auto& problems, const auto& wordsFor)
    {
        const auto otherwise = wordsFor (FileProblem::failed);
        juce::StringArray said;

        for (const auto problem : problems)
        {
            const auto words = wordsFor (problem);
            EXPECT_NE (words, otherwise) << "problem " << (int) problem;
            EXPECT_FALSE (said.contains (words)) << words;
            said.add (words);
        }

        return said.joinIntoString (" ");
    };

    const auto writes = expectWordsOfTheirOwn (ofAWrite, whyNotWritten);
    expectWordsOfTheirOwn (ofARead, FileMessages::whyNotRead);

    EXPECT_TRUE (writes.contains (".Lib.zt6arrlib.lock")) << "the lock is named where it or what stands beside it is the cause";
}

// Every error the system gives for a call on a file (an open, a look, a
// move, a link, a removal, a write, a read, a flush, a lock) names its cause
// in a musician's words, where the plug-in's own calls can meet it.
TEST (FileMessages, EveryErrorOfAFileCallIsToldByItsCause)
{
    // The errors of one cause, each named only where the system has it.
    struct Cause
    {
        const char* whyNotRead;      // none: no read meets it
        const char* whyNotWritten;   // none: no write meets it
        std::vector<int> errors;
    };

    const Cause causes[] {
        { "the disk failed while it was read", "the disk failed while it was written",
          { EIO, EBADMSG,
           #ifdef EUCLEAN
            EUCLEAN,
           #endif
          } },
        { "the network disk that holds it lost track of it or of its folder",
          "the network disk that holds it lost track of it or of its folder", { ESTALE } },
        { "the network disk that holds it cannot be reached", "the network disk that holds it cannot be reached",
          { ETIMEDOUT, EHOSTDOWN, EHOSTUNREACH, ENETDOWN, ENETUNREACH, ENETRESET, ECONNREFUSED, ECONNRESET, ECONNABORTED,
           #ifdef ENOLINK
            ENOLINK,
           #endif
           #ifdef ECOMM
            ECOMM,
           #endif
          } },
        { "the disk that holds it is no longer connected", "the disk that holds it is no longer connected",
          { ENOTCONN, ESHUTDOWN } },
        { "the disk that holds it was taken out", "the disk that holds it was taken out",
          {
           #ifdef ENOMEDIUM
            ENOMEDIUM,
           #endif
          } },
        { "the computer or program that provides its disk failed while it was read",
          "the computer or program that provides its disk failed while it was written",
          { EPROTO,
           #ifdef EREMOTEIO
            EREMOTEIO,
           #endif
          } },
        { "the system could not lock it", "the system could not lock it", { ENOLCK } },
        { "the key that unlocks its folder or its network disk is missing or has run out",
          "the key that unlocks its folder or its network disk is missing or has run out",
          {
           #ifdef ENOKEY
            ENOKEY,
           #endif
           #ifdef EKEYEXPIRED
            EKEYEXPIRED,
           #endif
           #ifdef EKEYREVOKED
            EKEYREVOKED,
           #endif
           #ifdef EKEYREJECTED
            EKEYREJECTED,
           #endif
          } },
        { "the system or another program is using it", "the system or another program is using it",
          { EBUSY, ETXTBSY, EWOULDBLOCK } },
        { "too many files are open at once", "too many files are open at once", { EMFILE, ENFILE } },
        { "the computer ran out of memory", "the computer ran out of memory", { ENOMEM } },
        { "its reading was broken off", "its writing was broken off", { EINTR, ECANCELED } },
        { "its disk does not allow a name like it", "its disk does not allow a name like it", { EINVAL, EILSEQ } },
        { "its disk cannot do what reading it takes", "its disk cannot do what writing it takes", { ENOTSUP, ENOSYS } },
        { "it is larger than any library", nullptr, { EOVERFLOW } },
        { nullptr, "your share of the disk is used up", { EDQUOT } },
        { nullptr, "the disk is full", { ENOSPC } },
        { nullptr, "something else changed the files in its folder meanwhile", { EEXIST } },
        { nullptr, "something that is not a file stands at its name", { ENOTEMPTY } },
        { nullptr, "its disk allows no more links or folders there", { EMLINK } },
        { nullptr, "it would have to move between two disks", { EXDEV } },
    };

    for (const auto& cause : causes)
    {
        for (const int error : cause.errors)
        {
            SCOPED_TRACE (std::strerror (error));
            const auto problem = problemOf (error);

            if (cause.whyNotRead != nullptr)
                EXPECT_EQ (FileMessages::whyNotRead (problem), juce::String (cause.whyNotRead));

            if (cause.whyNotWritten != nullptr)
                EXPECT_EQ (FileMessages::whyNotWritten (problem, ".Lib.zt6arrlib.lock"), juce::String (cause.whyNotWritten));
        }
    }
}

// What is not a file at the name of the library's lock keeps every write from
// the library, which is a plain file: the page names the lock's file.
TEST_F (FailureCausesTest, WhatIsNotAFileAtTheNameOfTheLibrarysLockIsToldAsTheLocks)
{
    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<NodeInTheWay>()> make;
    };

    const auto node = [] (NodeKind kind) { return [kind] { return std::make_shared<NodeInTheWay> (kind, lockFile()); }; };
    const Case cases[] {
        { "a pipe", node (NodeKind::pipe) },
        { "a socket", node (NodeKind::socket) },
        { "a folder", node (NodeKind::folder) },
        { "a link that leads nowhere",
          [] { EXPECT_EQ (::symlink ("nowhere", lockFile().getFullPathName().toRawUTF8()), 0); return nullptr; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startOver ({ "A" });
        const auto standing = c.make();
        ASSERT_TRUE (standing == nullptr || standing->isMade()) << standing->whyNotMade();
        expectAnAddToldFor ("something that is not a file", waitInTheFolder());
    }
}

// The library reached through the user's link lies in another folder, under
// another name: what stands at its lock's name there is named where it is,
// by the page's own writes and by a SAVE onto the link alike.
TEST_F (FailureCausesTest, TheLockOfALibraryALinkNamesIsToldWhereItIs)
{
    const auto studio = home.home().getChildFile ("studio");
    const auto library = studio.getChildFile ("Studio.zt6arrlib"), lock = studio.getChildFile (".Studio.zt6arrlib.lock");

    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<NodeInTheWay> (const juce::File&)> make;
    };

    const Case cases[] {
        { "a pipe", [] (const juce::File& at) { return std::make_shared<NodeInTheWay> (NodeKind::pipe, at); } },
        { "a link that leads nowhere",
          [] (const juce::File& at) { EXPECT_EQ (::symlink ("nowhere", at.getFullPathName().toRawUTF8()), 0); return nullptr; } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startOver ({ "Mine" });
        ASSERT_TRUE (studio.deleteRecursively() && studio.createDirectory());
        ASSERT_TRUE (replaceFileContent (library, imageOf ({ "A" })));
        const auto standing = c.make (lock);
        ASSERT_TRUE (standing == nullptr || standing->isMade()) << standing->whyNotMade();

        const auto other = folder().getChildFile ("Other.zt6arrlib");
        ASSERT_TRUE (library.createSymbolicLink (other, true));
        build();
        told();
        chooser.answer = other;
        press (LibClass::save);
        EXPECT_EQ (told(), "Other.zt6arrlib could not be written: something that is not a file holds the name of its lock, "
                           + lock.getFullPathName() + ", which whoever made it or the folder's owner can remove.")
            << "SAVE onto another library";
        leave();

        ClosedLibraryPages::takeUp (getLibraryFile());
        ASSERT_TRUE (getLibraryFile().deleteFile() && library.createSymbolicLink (getLibraryFile(), true));
        build();
        EXPECT_EQ (told(), "");
        addCurrent (*page, "Added");
        EXPECT_TRUE (told().startsWith (notSaved + "something that is not a file holds the name of its lock, "
                                        + lock.getFullPathName() + ", which whoever made it or the folder's owner can remove. "))
            << "the page's own write";
        leave();
    }

    ASSERT_TRUE (studio.deleteRecursively());
}

// A file that holds bytes at the name of the library's lock is no lock file:
// the user's waiting changes that another member of the folder's group
// renamed to it, say, or any private file of the user's. A write neither
// opens it up to the folder's writers nor locks on it: it keeps its mode,
// group and bytes (a waiting file can be given its name back), the page
// names it, and says that the change is in no file: a folder the group
// writes in is not the user's own, where changes wait.
TEST_F (FailureCausesTest, AFileThatIsNotItsLockAtTheNameOfTheLibrarysLockIsLeftAsItIsAndTold)
{
    struct Case
    {
        const char* what;
        std::function<void()> putThere;
    };

    const auto renamedToTheLocksName = [] (const juce::File& file)
    {
        ASSERT_TRUE (file.existsAsFile()) << file.getFullPathName();
        ::unlink (lockFile().getFullPathName().toRawUTF8());
        ASSERT_EQ (::rename (file.getFullPathName().toRawUTF8(), lockFile().getFullPathName().toRawUTF8()), 0);
    };

    const auto fileOfTheUsers = [&] (mode_t mode)
    {
        return [&, mode]
        {
            const auto notes = folder().getChildFile ("notes");
            ASSERT_TRUE (notes.replaceWithText ("bass levels pads\n"));
            ASSERT_EQ (::chmod (notes.getFullPathName().toRawUTF8(), mode), 0);
            renamedToTheLocksName (notes);
        };
    };

    const Case cases[] {
        { "the changes the user's page left waiting while the folder was theirs alone",
          [&] {
              ASSERT_EQ (::chmod (folder().getFullPathName().toRawUTF8(), 0700), 0);
              {
                  const WriterLock otherWriter (getLibraryFile());
                  build();
                  addCurrent (*page, "Waiting");
                  told();
                  leave();
              }
              ASSERT_EQ (::chmod (folder().getFullPathName().toRawUTF8(), 02770), 0);
              ASSERT_EQ (waitingFiles().size(), 1);
              renamedToTheLocksName (waitingFiles().getFirst());
          } },
        { "a private file of the user's", fileOfTheUsers (0600) },
        { "a file of the user's that no one may open", fileOfTheUsers (0) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startOver ({ "A" });

        // A group's folder (one no account holds where root may give it), in
        // which the first writer's umask left the library private.
        if (::geteuid() == 0)
            ASSERT_EQ (::chown (folder().getFullPathName().toRawUTF8(), (uid_t) -1, idsOfNoOne (1)[0]), 0);

        ASSERT_EQ (::chmod (folder().getFullPathName().toRawUTF8(), 02770), 0);
        ASSERT_EQ (::chmod (getLibraryFile().getFullPathName().toRawUTF8(), 0600), 0);
        c.putThere();
        ASSERT_FALSE (HasFatalFailure());
        const auto before = standingOf (lockFile());
        expectAnAddToldFor ("a file that is not its lock", "1 change is not saved: your plug-in folder is not yours alone.");
        EXPECT_EQ (standingOf (lockFile()), before);
    }
}

// A lock file of the user's own that its mode lets no one open, and that has
// another name too (so it is left as it is), keeps the user's writes from
// the library: the page says it is theirs to remove.
TEST_F (FailureCausesTest, AShutLockFileOfTheUsersOwnIsToldAsTheirsToRemove)
{
    startOver ({ "A" });
    ASSERT_TRUE (lockFile().create().wasOk());
    ASSERT_EQ (::link (lockFile().getFullPathName().toRawUTF8(), besideLibrary ("its other name").getFullPathName().toRawUTF8()), 0);
    const ScopedUnreadableFile shut (lockFile());
    SKIP_UNLESS_UNREADABLE (shut);

    build();
    EXPECT_EQ (told(), "");
    addCurrent (*page, "Mine");
    EXPECT_EQ (told(), notSaved + "your own file at the name of its lock, .Lib.zt6arrlib.lock, lets no one open it: "
                                  "you can remove it. " + waitInTheFolder());
    EXPECT_EQ (namesIn (getLibraryFile()), juce::StringArray ({ "A" }));
    leave();
}

// A cause that passes while the page is open (a disk with room for the
// changes but not for the library, which then frees up; rights on the library
// that come back): once the library takes the changes the page said wait,
// the page says they are in it now, and says so once.
TEST_F (FailureCausesTest, ChangesThatWaitedWhileTheLibraryCouldNotBeSavedAreSaidToBeInItOnceTheyAre)
{
    juce::StringArray names;
    for (int i = 1; i <= 20; ++i)
        names.add ("E" + juce::String (i));

    struct Case
    {
        const char* what;
        std::function<std::shared_ptr<void>()> stopTheWrite;
        juce::String whyNot;
    };

    const Case cases[] {
        { "a disk with room for the changes but not the library",
          [&] { return std::make_shared<ScopedFileSizeLimit> (imageOf (names).getSize() / 2); },
          notSaved + "the disk lets no file grow that large." },
        { "a library the user's rights do not let them read",
          [] { return std::make_shared<ScopedUnreadableFile> (getLibraryFile()); },
          "The library could not be saved to Lib.zt6arrlib: it could not be read (your rights do not let you read it), so it was left as it is." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        startOver (names);
        build();
        EXPECT_EQ (told(), "");

        {
            const auto stopped = c.stopTheWrite();
            addCurrent (*page, "Kept");
            const auto toldOfTheAdd = told();

            if (toldOfTheAdd == "")
                GTEST_SKIP() << "nothing stopped the write here: this process reads any file";

            EXPECT_EQ (toldOfTheAdd, c.whyNot + " " + waitInTheFolder());
        }

        addCurrent (*page, "Then");
        EXPECT_EQ (told(), juce::String ("1 change that waited while Lib.zt6arrlib could not be saved is in it now."));
        EXPECT_EQ (namesIn (getLibraryFile()).joinIntoString (","), names.joinIntoString (",") + ",Kept,Then");
        addCurrent (*page, "Last");
        EXPECT_EQ (told(), juce::String()) << "said once";
    }
}

// Another program puts a file at each backup name the page is about to move
// the library's earlier bytes to, as the page writes: the page says
// something else changed the library's folder, never that the system refused
// it, nor that its folder is not there. Each time it finds a name taken, the
// page moves on to the next one, as often as a writer may; here it finds
// every one taken.
TEST_F (FailureCausesTest, FilesChangedBesideTheLibraryAsThePageWritesThereAreToldAsSuch)
{
    // Before each move to a free name, the first backup name where nothing stands is taken.
    const auto takesNextBackupName = []
    {
        for (int number = 1; number <= NumberedNames::lastNumber; ++number)
        {
            const auto name = besideLibrary (NumberedNames::nameFor ("Lib.zt6arrlib", " backup", number));

            if (! name.exists())
            {
                ASSERT_TRUE (name.replaceWithText ("taken"));
                return;
            }
        }
    };

    startOver ({});
    ASSERT_TRUE (getLibraryFile().replaceWithText ("bass levels pads\n"));
    build();
    told();

    {
        const FileCallPause::BeforeNameChange otherProgram (takesNextBackupName);
        addCurrent (*page, "Mine");
    }

    EXPECT_EQ (told(), notSaved + "something else changed the files in its folder meanwhile. " + waitInTheFolder());
    leave();
}

// Every name a backup of the library takes is taken (by thousands of files
// kept beside it): the page says so.
TEST_F (FailureCausesTest, ALibraryWithEveryBackupNameTakenIsToldAsSuch)
{
    startOver ({});
    ASSERT_TRUE (getLibraryFile().replaceWithText ("bass levels pads\n"));

    std::vector<std::string> backups;

    for (int number = 1; number <= NumberedNames::lastNumber; ++number)
    {
        backups.push_back (besideLibrary (NumberedNames::nameFor ("Lib.zt6arrlib", " backup", number)).getFullPathName().toStdString());
        const int made = ::open (backups.back().c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        ASSERT_GE (made, 0) << backups.back();
        ::close (made);
    }

    build();
    EXPECT_EQ (told(), "Lib.zt6arrlib is not a library file.");
    addCurrent (*page, "Mine");
    EXPECT_EQ (told(), notSaved + "all the numbered names the plug-in gives files beside it are taken. " + waitInTheFolder());

    // Gone at once, rather than one by one through the framework as the test's folder goes.
    for (const auto& backup : backups)
        ::unlink (backup.c_str());
}
