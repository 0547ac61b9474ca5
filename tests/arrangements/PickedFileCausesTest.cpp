#include <gtest/gtest.h>

#include <cerrno>
#include <functional>
#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <sys/stat.h>
#include <unistd.h>

#include "arrangements/BankPageRig.h"
#include "arrangements/LibClass.h"
#include "core/FileContent.h"
#include "core/WriterLock.h"
#include "support/ChildAsUser.h"
#include "support/FileCallPause.h"
#include "support/NodeInTheWay.h"
#include "support/ScopedFileSizeLimit.h"
#include "support/ScopedOpenFilesLimit.h"
#include "support/ScopedOrdinaryRights.h"
#include "support/ScopedUnreadableFile.h"
#include "support/SharedFolderSetUp.h"

// A file the user picks on any page (a bank or a preset on the PRESET BANK
// page, a library on the LIBRARY page) that cannot be read or written is
// told with its name and what stood in the way, in the same words whichever
// page read or wrote it.
namespace
{
    enum class Act { read, write };

    struct Command
    {
        const char* caption;
        bool onLibraryPage;
        int id;
        Act act;
        const char* kind;   // what a file it reads holds
    };

    const Command commands[] {
        { "LOAD BANK",   false, Plugin_Bank::loadBank,   Act::read,  "bank" },
        { "LOAD PRESET", false, Plugin_Bank::loadPreset, Act::read,  "preset" },
        { "SAVE BANK",   false, Plugin_Bank::saveBank,   Act::write, "bank" },
        { "SAVE PRESET", false, Plugin_Bank::savePreset, Act::write, "preset" },
        { "LOAD",        true,  LibClass::load,          Act::read,  "library" },
        { "SAVE",        true,  LibClass::save,          Act::write, "library" },
    };

    // What stands at the picked name while a command runs (held by `made`),
    // and why a read and a write of it fail: none where that act does not.
    struct Made
    {
        std::shared_ptr<void> holds;
        juce::String whyNotMadeHere;   // none when made
    };

    struct Standing
    {
        const char* what;
        const char* name;
        std::function<Made (const juce::File& at)> make;
        juce::String whyNotRead, whyNotWritten;
        bool holdsNothingOfItsKind = false;
    };

    const juce::String notAFile ("something that is not a file stands at its name");
    const juce::String throughAPlantedLink ("it is reached through a link another user could have put there; "
                                            "make a link of your own to the file itself");

    // Where a thread may write in a folder whatever its mode, none is closed to it.
    bool writesAnywhere (const juce::File& folder)
    {
        const auto probe = folder.getChildFile ("probe");

        if (! probe.create().wasOk())
            return false;

        probe.deleteFile();
        return true;
    }

    class PickedFileCausesTest : public ::testing::Test, protected BankPageRig
    {
    protected:
        // Each command picks the name in a folder of its own, made anew.
        void expectEveryPageTellsWhy (const Standing& standing)
        {
            SCOPED_TRACE (standing.what);
            LibClass libraryPage (*processor, getLibraryFile());

            for (const auto& command : commands)
            {
                const bool reads = command.act == Act::read;
                const auto why = reads ? standing.whyNotRead : standing.whyNotWritten;

                if (why.isEmpty() && ! (reads && standing.holdsNothingOfItsKind))
                    continue;

                SCOPED_TRACE (command.caption);
                const auto folder = home.home().getChildFile ("picked");
                ASSERT_TRUE (folder.createDirectory());
                const auto file = folder.getChildFile (standing.name);

                {
                    const auto made = standing.make (file);

                    if (made.whyNotMadeHere.isNotEmpty())
                    {
                        notMadeHere.addIfNotAlreadyThere (standing.what + juce::String (": ") + made.whyNotMadeHere);
                        ASSERT_TRUE (folder.deleteRecursively());
                        return;
                    }

                    ArrangementPage& onPage = command.onLibraryPage ? static_cast<ArrangementPage&> (libraryPage) : *page;
                    pickRow (1);
                    chooser.answer = file;
                    onPage.libButClicked (onPage.button (command.id), command.id);

                    const auto expected = ! reads ? standing.name + juce::String (" could not be written: ") + why + "."
                                        : why.isEmpty() ? standing.name + juce::String (" is not a ") + command.kind + " file."
                                        : why.contains ("could have put there") ? standing.name + juce::String (" was not opened: ") + why + "."
                                        : standing.name + juce::String (" could not be read: ") + why + ".";
                    EXPECT_EQ (told (onPage), expected);
                }

                ::chmod (folder.getFullPathName().toRawUTF8(), 0755);
                ASSERT_TRUE (folder.deleteRecursively());
            }
        }

        // What the page tells, taken away with OK; empty when it tells nothing.
        static juce::String told (ArrangementPage& onPage)
        {
            if (onPage.dialog == nullptr || ! onPage.dialog->isVisible())
                return {};

            const auto text = onPage.dialog->promptLabel.getText();
            answerDialog (*onPage.dialog, TextInputCont::ok, {});
            return text;
        }

        juce::StringArray notMadeHere;
    };
}

TEST_F (PickedFileCausesTest, EveryPageNamesWhatStoodInTheWayOfAPickedFileInTheSameWords)
{
    const Standing cases[] {
        { "a pipe", "Pipe.fxp",
          [] (const juce::File& at) { return Made { std::make_shared<NodeInTheWay> (NodeKind::pipe, at), {} }; },
          notAFile, notAFile },
        { "a folder", "Folder.fxb",
          [] (const juce::File& at) { return Made { std::make_shared<NodeInTheWay> (NodeKind::folder, at), {} }; },
          notAFile, notAFile },
        { "a link that leads to itself", "Loop.fxb",
          [] (const juce::File& at) { ::symlink (at.getFullPathName().toRawUTF8(), at.getFullPathName().toRawUTF8()); return Made(); },
          "the links that lead to it go round in a circle", "the links that lead to it go round in a circle" },
        { "nothing", "Gone.fxb", [] (const juce::File&) { return Made(); }, "it is not there", {} },
        { "a text file", "Text.fxb",
          [] (const juce::File& at) { at.replaceWithText ("bass levels pads\n"); return Made(); },
          {}, {}, true },
        { "a file the user's rights do not let them read", "Group.fxb",
          [] (const juce::File& at)
          {
              at.replaceWithText ("another user's");
              auto unreadable = std::make_shared<ScopedUnreadableFile> (at);
              return Made { unreadable, unreadable->denies() ? juce::String() : "this process reads any file" };
          },
          "your rights do not let you read it", {} },
        { "a name in a folder the user may not write in", "New.fxp",
          [] (const juce::File& at)
          {
              ::chmod (at.getParentDirectory().getFullPathName().toRawUTF8(), 0555);
              auto rights = std::make_shared<ScopedOrdinaryRights>();
              return Made { rights, writesAnywhere (at.getParentDirectory()) ? "this process writes in any folder" : juce::String() };
          },
          {}, "you may not write in its folder" },
        { "a full disk", "Full.fxb",
          [] (const juce::File&) { return Made { std::make_shared<FileCallPause::SyncsFail> (ENOSPC), {} }; },
          {}, "the disk is full" },
        { "a disk that lets no file grow that large", "Large.fxb",
          [] (const juce::File&) { return Made { std::make_shared<ScopedFileSizeLimit> (100), {} }; },
          {}, "the disk lets no file grow that large" },
        { "a failing disk", "Failing.fxp",
          [] (const juce::File&) { return Made { std::make_shared<FileCallPause::SyncsFail> (EIO), {} }; },
          {}, "the disk failed while it was written" },
        { "a user's share of the disk used up", "Share.fxb",
          [] (const juce::File&) { return Made { std::make_shared<FileCallPause::SyncsFail> (EDQUOT), {} }; },
          {}, "your share of the disk is used up" },
        { "as many files open as a program may hold", "Open.fxb",
          [] (const juce::File& at)
          {
              at.replaceWithText ("any");
              auto limit = std::make_shared<ScopedOpenFilesLimit>();
              return Made { limit, limit->isLimited() ? juce::String() : "the open files of this process cannot be limited" };
          },
          "too many files are open at once", "too many files are open at once" },
    };

    for (const auto& standing : cases)
        expectEveryPageTellsWhy (standing);

    if (! notMadeHere.isEmpty())
        GTEST_SKIP() << "not made here: " << notMadeHere.joinIntoString ("; ");
}

// What only root may make: a device, and a link in a group's folder that
// another member made, which leads to a file of root's.
TEST_F (PickedFileCausesTest, EveryPageNamesADeviceAndALinkAnotherUserCouldHavePlantedInTheSameWords)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may make a device, or give a link to another user";

    const auto member = idsOfNoOne (2);
    const auto target = home.home().getChildFile ("private/Theirs.fxb");
    ASSERT_TRUE (target.create().wasOk());

    const Standing cases[] {
        { "a device", "Dev.fxb",
          [] (const juce::File& at)
          {
              auto device = std::make_shared<NodeInTheWay> (NodeKind::zeroDevice, at);
              return Made { device, device->whyNotMade() };
          },
          notAFile, notAFile },
        { "another member's link in the group's folder", "Group.fxb",
          [&] (const juce::File& at)
          {
              const bool made = SharedFolderSetUp::folderOf (at.getParentDirectory(), 0, member[1], 02770)
                             && SharedFolderSetUp::link (target, at, member[0], member[1]);
              return Made { {}, made ? juce::String() : "the link could not be given to the member" };
          },
          throughAPlantedLink, throughAPlantedLink },
    };

    for (const auto& standing : cases)
        expectEveryPageTellsWhy (standing);

    if (! notMadeHere.isEmpty())
        GTEST_SKIP() << "not made here: " << notMadeHere.joinIntoString ("; ");
}

// The library itself, picked to SAVE onto while another writer holds it all
// the wait a writer may wait: that is what stood in the way, and the page
// tries again.
TEST_F (PickedFileCausesTest, ASaveOntoTheLibraryWhileAnotherWriterHoldsItAllTheWaitSaysSo)
{
    LibClass libraryPage (*processor, getLibraryFile());
    const WriterLock otherWriter (getLibraryFile());
    ASSERT_TRUE (otherWriter.isHeld());

    chooser.answer = getLibraryFile();
    libraryPage.libButClicked (libraryPage.button (LibClass::save), LibClass::save);
    EXPECT_EQ (told (libraryPage), juce::String ("The library could not be saved to Lib.zt6arrlib: another writer held it "
                                                 "all the while. This page tries again."));
    EXPECT_TRUE (libraryPage.isTimerRunning());
}

// Another instance's library, picked to SAVE onto while that instance holds
// it between its read and its replace: the save waits for it and lands
// after that replace, never between, where the replace would undo it unseen.
// Held all the wait a writer may wait, it is told, and the file left as it
// was. The same through a link: every writer of a file meets at the lock
// beside the file the link names.
TEST_F (PickedFileCausesTest, ASaveOntoAFileAnotherWriterHoldsNeverLandsBetweenItsReadAndReplace)
{
    const auto namesOf = [] (const LibraryFile& library)
    {
        juce::StringArray names;
        for (int i = 0; i < library.entries.size(); ++i)
            names.add (library.entryName (i));
        return names;
    };

    const auto namesIn = [&namesOf] (const juce::File& file)
    {
        LibraryFile library;
        EXPECT_EQ (library.readLibraryFile (file), LibraryRead::whole) << file.getFullPathName();
        return namesOf (library);
    };

    LibClass libraryPage (*processor, getLibraryFile());
    libraryPage.libButClicked (libraryPage.button (LibClass::addCurrent), LibClass::addCurrent);
    answerDialog (*libraryPage.dialog, TextInputCont::ok, "Saved");
    ASSERT_EQ (told (libraryPage), "");
    const auto saved = namesOf (libraryPage.list->library);

    const auto theirs = home.home().getChildFile ("theirs/Lib.zt6arrlib"), link = home.home().getChildFile ("Theirs.zt6arrlib");
    ASSERT_TRUE (theirs.getParentDirectory().createDirectory());
    ASSERT_EQ (::symlink (theirs.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    for (const auto& picked : { theirs, link })
    {
        SCOPED_TRACE (picked.getFullPathName());
        LibraryFile before;
        before.addEntry ("Theirs", juce::MemoryBlock (327, true));
        ASSERT_TRUE (replaceFileContent (theirs, before.image()));
        chooser.answer = picked;

        {
            const WriterLock otherWriter (theirs);
            ASSERT_TRUE (otherWriter.isHeld());
            libraryPage.libButClicked (libraryPage.button (LibClass::save), LibClass::save);
            EXPECT_EQ (told (libraryPage), picked.getFileName() + " could not be written: another writer held it all the while.");
            EXPECT_EQ (namesIn (theirs), juce::StringArray ({ "Theirs" })) << "left as it was";
        }

        // The other writer takes the lock and reads before the save begins,
        // and replaces the file once the save has begun and landed, or a
        // moment later.
        const auto until = [] (int milliseconds, const std::function<bool()>& condition)
        {
            for (const auto end = juce::Time::getMillisecondCounter() + (juce::uint32) milliseconds;
                 ! condition() && juce::Time::getMillisecondCounter() < end;)
                std::this_thread::sleep_for (std::chrono::milliseconds (1));
        };

        std::atomic<bool> ready { false }, holding { false }, saveBegun { false }, replaced { false };
        chooser.whileOpen = [&] { saveBegun = true; };

        std::thread otherWriter ([&]
        {
            const WriterLock lock (theirs);
            juce::MemoryBlock read;
            LibraryFile library;
            holding = lock.isHeld() && readFileContent (theirs, read, LibraryFile::largestFile) == FileRead::whole
                   && library.takeImage (read) == LibraryRead::whole;
            ready = true;

            if (! holding)
                return;

            until (30000, [&] { return saveBegun.load(); });
            until (200, [&]
            {
                juce::MemoryBlock now;
                readFileContent (theirs, now, LibraryFile::largestFile);
                return now != read;
            });

            library.addEntry ("Theirs too", juce::MemoryBlock (327, true));
            replaced = (bool) replaceFileContent (theirs, library.image());
        });

        until (30000, [&] { return ready.load(); });

        if (holding)
            libraryPage.libButClicked (libraryPage.button (LibClass::save), LibClass::save);

        otherWriter.join();
        chooser.whileOpen = nullptr;
        ASSERT_TRUE (holding) << "the other writer took the lock and read the file";

        EXPECT_TRUE (replaced) << "the other writer read and replaced the file under its lock";
        EXPECT_EQ (told (libraryPage), "");
        EXPECT_EQ (namesIn (theirs), saved) << "the save landed after the other writer's replace";
    }
}

// A SAVE onto a file no page keeps as its library leaves the folder holding
// that file and nothing else, whether the save lands or the disk refuses it:
// no lock file is made beside it, in the user's own folders least of all.
TEST_F (PickedFileCausesTest, ASaveOntoAFileNoPageKeepsLeavesNothingBesideIt)
{
    LibClass libraryPage (*processor, getLibraryFile());
    libraryPage.libButClicked (libraryPage.button (LibClass::addCurrent), LibClass::addCurrent);
    answerDialog (*libraryPage.dialog, TextInputCont::ok, "Saved");
    ASSERT_EQ (told (libraryPage), "");

    struct Case
    {
        const char* what;
        juce::File folder;
        std::function<std::shared_ptr<void>()> disk;
        bool lands;
    };

    const Case cases[] {
        { "a folder of the user's", home.home().getChildFile ("Libraries"), [] { return nullptr; }, true },
        { "the application-data folder the chooser starts in", home.home().getChildFile (".config"), [] { return nullptr; }, true },
        { "a full disk", home.home().getChildFile ("Full"),
          [] { return std::make_shared<FileCallPause::SyncsFail> (ENOSPC); }, false },
    };

    const auto namesIn = [] (const juce::File& folder)
    {
        juce::StringArray names;
        for (const auto& file : folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*"))
            names.add (file.getFileName());
        names.sort (false);
        return names;
    };

    for (const auto& saving : cases)
    {
        SCOPED_TRACE (saving.what);
        ASSERT_TRUE (saving.folder.createDirectory());
        auto expected = namesIn (saving.folder);
        const auto picked = saving.folder.getChildFile ("Mine.zt6arrlib");
        chooser.answer = picked;

        {
            const auto disk = saving.disk();
            libraryPage.libButClicked (libraryPage.button (LibClass::save), LibClass::save);
        }

        EXPECT_EQ (told (libraryPage), saving.lands ? juce::String() : juce::String ("Mine.zt6arrlib could not be written: the disk is full."));

        if (saving.lands)
            expected.add (picked.getFileName());

        expected.sort (false);
        EXPECT_EQ (namesIn (saving.folder), expected);
    }
}

// SAVE BANK and SAVE PRESET onto the library's own file, named as it is or
// through a link to it, would put a bank in the library's place: they are
// refused with the reason, and the library stays as it was.
TEST_F (PickedFileCausesTest, SaveBankAndSavePresetOntoTheLibraryAreRefused)
{
    LibraryFile library;
    library.addEntry ("Kept", juce::MemoryBlock (327, true));
    ASSERT_TRUE (replaceFileContent (getLibraryFile(), library.image()));
    const auto link = home.home().getChildFile ("Shortcut.zt6arrlib");
    ASSERT_EQ (::symlink (getLibraryFile().getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()), 0);

    const std::pair<int, const char*> commandsOfTheBank[] { { Plugin_Bank::saveBank, "bank" }, { Plugin_Bank::savePreset, "preset" } };

    for (const auto& picked : { getLibraryFile(), link })
    {
        for (const auto& [id, kind] : commandsOfTheBank)
        {
            SCOPED_TRACE (picked.getFullPathName() + " " + kind);
            pickRow (1);
            chooser.answer = picked;
            page->libButClicked (page->button (id), id);

            EXPECT_EQ (told (*page), "The " + juce::String (kind) + " was not saved as " + picked.getFileName()
                                         + ": that file is the library the LIBRARY page keeps, which a " + kind
                                         + " in its place would replace. Choose another name.");
            juce::MemoryBlock now;
            ASSERT_EQ (readFileContent (getLibraryFile(), now, LibraryFile::largestFile), FileRead::whole);
            EXPECT_EQ (now, library.image());
            EXPECT_TRUE (link.isSymbolicLink());
        }
    }
}
