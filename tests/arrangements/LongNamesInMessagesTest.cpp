#include <gtest/gtest.h>

#include "arrangements/BankPageRig.h"
#include "arrangements/LibClass.h"
#include "arrangements/LibraryMessages.h"
#include "kit/LabelFit.h"

// A message names files by names the user chose, however long: a long name is
// shortened, keeping its start and its end, and a message longer than the
// dialog's lines takes more, so that the page's dialog shows the whole
// message, what happened and its cause to the last word.
namespace
{
    // A name as long as the user typed it, its start and end told apart from the rest.
    juce::String typedName (int length)
    {
        return "Tour " + juce::String::repeatedString ("a", length - 10) + " last";
    }

    class LongNamesInMessagesTest : public ::testing::Test, protected BankPageRig
    {
    protected:
        // What the page tells, shown in its dialog, taken away with OK.
        static juce::String toldWhole (ArrangementPage& onPage)
        {
            if (onPage.dialog == nullptr || ! onPage.dialog->isVisible())
                return {};

            auto& label = onPage.dialog->promptLabel;
            EXPECT_TRUE (labelShowsWhole (label, label.getWidth(), label.getHeight())) << label.getText();
            EXPECT_LE (label.getBottom(), onPage.dialog->okButton.getY()) << "the answer lies below the message";
            EXPECT_TRUE (onPage.dialog->getLocalBounds().contains (onPage.dialog->okButton.getBounds())) << "and inside the dialog";
            const auto text = label.getText();
            answerDialog (*onPage.dialog, TextInputCont::ok, {});
            return text;
        }

        const juce::File folder = home.home().getChildFile ("picked");
    };
}

// SAVE of a library and SAVE BANK, each of a name longer than the disk takes.
TEST_F (LongNamesInMessagesTest, ASaveOfANameTooLongForItsDiskShowsItsCauseWhole)
{
    struct Case
    {
        const char* what;
        bool onLibraryPage;
        int command;
        juce::String fileName;
    };

    const Case cases[] {
        { "SAVE",      true,  LibClass::save,         typedName (252) + ".zt6arrlib" },
        { "SAVE BANK", false, Plugin_Bank::saveBank,  typedName (262) + ".fxb" },
    };

    ASSERT_TRUE (folder.createDirectory());
    LibClass libraryPage (*processor, getLibraryFile());
    libraryPage.setBounds (page->getBounds());

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        ArrangementPage& onPage = c.onLibraryPage ? static_cast<ArrangementPage&> (libraryPage) : *page;
        pickRow (1);
        chooser.answer = folder.getChildFile (c.fileName);
        onPage.libButClicked (onPage.button (c.command), c.command);

        const auto told = toldWhole (onPage);
        EXPECT_FALSE (told.contains (c.fileName)) << "the name is shortened: " << told;
        EXPECT_TRUE (told.startsWith ("Tour ")) << told;
        EXPECT_TRUE (told.contains (" last" + chooser.answer.getFileExtension() + " could not be written: ")) << told;
        EXPECT_TRUE (told.endsWith (": its name is too long for its disk.")) << told;
    }
}

// The library page's own messages name the library, its lock, backups and
// the user's folder: each shows whole whatever their length.
TEST_F (LongNamesInMessagesTest, EveryLibraryMessageShowsWholeWithLongNames)
{
    const auto library = typedName (245) + ".zt6arrlib";
    const auto lock = FileMessages::nameBeside (home.home().getChildFile (library), {});
    const ReachedFile::RefusedLink link { home.home().getChildFile (typedName (200)).getChildFile (library), 1234 };
    const juce::StringArray backups { typedName (230) + " backup.zt6arrlib", typedName (230) + " backup(2).zt6arrlib",
                                      typedName (230) + " backup(3).zt6arrlib", typedName (230) + " backup(4).zt6arrlib" };
    const auto usersFolder = home.home().getChildFile (typedName (200)).getChildFile ("Velmar ZT6");

    struct Case
    {
        const char* what;
        juce::String told, lastWords;
    };

    const Case cases[] {
        { "not saved for its lock, waiting in the user's folder",
          LibraryMessages::notSaved (library, FileProblem::lockNameTaken, false, lock) + " " + LibraryMessages::changesWaitIn (usersFolder),
          "until they can be saved to it." },
        { "not saved, changes not saved",
          LibraryMessages::notSaved (library, FileProblem::diskFull, false, lock) + " "
              + LibraryMessages::changesNotSaved (2, FileProblem::lockNotAFile, lock),
          "which whoever made it or the folder's owner can remove." },
        { "held by another writer", LibraryMessages::heldByAnotherWriter (library), "This page tries again." },
        { "read cut short", LibraryMessages::ofRead (library, LibraryRead::cutShort, FileProblem::none), "only its whole entries are shown." },
        { "backups made", LibraryMessages::earlierLibraryKept (backups), " and 1 more." },
        { "emptied entries backed up", LibraryMessages::emptiedEntriesKept (backups[0]), "backup.zt6arrlib." },
        { "only what is shown emptied", LibraryMessages::emptiedOnlyWhatIsShown (library), "its own entries stay in it." },
        { "changes that waited saved", LibraryMessages::waitedAndSaved (library, 3), "could not be saved are in it now." },
        { "left unread", LibraryMessages::leftUnread (library, FileProblem::diskFailed), "so it was left as it is." },
        { "its folder missing", LibraryMessages::folderNotThere (library), "it was removed or moved away." },
        { "its folder moved", LibraryMessages::folderMovedFromItsPath (library, usersFolder, true), "to reach that one." },
        { "the user's folder made again", LibraryMessages::usersFolderReachedAgain (library, usersFolder),
          "saved to the folder at that path now." },
        { "reached through another's link", LibraryMessages::reachedThroughAnotherUsersLink (library, link),
          "may remove that link." },
        { "another's link at its name", LibraryMessages::linkInTheWay (library, link), "may remove that link." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        EXPECT_TRUE (c.told.contains (c.lastWords)) << c.told;
        EXPECT_TRUE (c.told.contains ("Tour a")) << "names the file by its start: " << c.told;
        page->tell (c.told);
        toldWhole (*page);
    }
}
