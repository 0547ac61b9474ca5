/*
 * Drives a library page through its rig (row picks, button presses, dialog answers and preset
 * file-chooser answers) and checks what the page shows, where it lays things out, what it stores
 * in entries and in the default file, and what it sends to the simulated instrument. Each test
 * gets its own rig, whose page is built at once over a HOME with no default file, so it starts on
 * the built-in library. A press that asks something leaves the dialog open until answer() closes
 * it. The chooser's answer must be set before the press that opens it. leave() followed by build()
 * writes the default file and reads it back, as a restart would.
 */
#include <gtest/gtest.h>

#include <functional>

#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryPageRig.h"
#include "core/StateChunks.h"
#include "support/ByteList.h"
#include "support/HostEar.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // The rig is inherited protected, so the tests reach the page, the chooser and the helpers
    // directly while the fixture exposes none of them.
    class LibraryPageTest : public ::testing::Test, protected LibraryPageRig {};
}

TEST_F (LibraryPageTest, TheFirstBuildShowsTheBuiltInLibraryAndWhatApplies)
{
    // With no default file in the fresh HOME, the three rows come from the built-in library, and
    // the page counts it as unchanged.
    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock" }));
    EXPECT_FALSE (list().library.modified);
    // With no row selected, only the four commands that need no selection are shown.
    EXPECT_EQ (shownButtons (*page), (std::vector<int> { LibClass::load, LibClass::save, LibClass::clearAll, LibClass::addCurrent }));
    EXPECT_FALSE (page->preview->isVisible());

    // Selecting Rock adds APPLY, RENAME and DELETE and shows its preview, whose program numbers
    // match the first and last of the Rock programs APPLY sends later (8 and 573).
    pickRow (2);
    EXPECT_EQ (shownButtons (*page).size(), 7u);
    EXPECT_TRUE (page->preview->isVisible());
    EXPECT_EQ (page->preview->getBounds(), juce::Rectangle<int> (364, 10, 280, 520));
    EXPECT_EQ (page->preview->title, "Rock");
    EXPECT_EQ (page->preview->programNumbers[0], "0008");
    EXPECT_EQ (page->preview->programNumbers[15], "0573");
}

TEST_F (LibraryPageTest, LaysOutTheListAndTheButtonsInTheWindowsPlace)
{
    // The list and the seven button places are pinned to the window's own layout, so any change to
    // the layout shows up here.
    EXPECT_EQ (list().getBounds(), juce::Rectangle<int> (20, 10, 334, 476));
    EXPECT_EQ (list().visibleRows(), 14);

    // Every button sits in one column at x 780, 100 by 34; the y values are not in command order,
    // with APPLY lowest at 428.
    const std::pair<int, int> places[] { { LibClass::load, 10 }, { LibClass::save, 90 }, { LibClass::clearAll, 130 },
                                         { LibClass::apply, 428 }, { LibClass::rename, 328 }, { LibClass::remove, 248 },
                                         { LibClass::addCurrent, 168 } };
    for (auto [id, y] : places)
        EXPECT_EQ (page->button (id)->getBounds(), juce::Rectangle<int> (780, y, 100, 34)) << id;
}

// Each of the seven buttons shows whole, clear of the others and of the list
// and its preview, and a press on its centre reaches it and no other.
TEST_F (LibraryPageTest, EveryButtonShowsWholeAndTakesThePressOnItsCentre)
{
    pickRow (0);
    ASSERT_EQ (shownButtons (*page).size(), 7u);
    // The list and the preview open the list of placed areas, and each button's area is added once
    // checked, so every button is checked against all that came before it.
    std::vector<juce::Rectangle<int>> placed { list().getBounds(), page->preview->getBounds() };

    for (auto* button : page->buttons)
    {
        const auto area = button->getBounds();
        EXPECT_TRUE (page->getLocalBounds().contains (area)) << button->caption;

        for (const auto& other : placed)
            EXPECT_FALSE (area.intersects (other)) << button->caption << " at " << area.toString() << " meets " << other.toString();

        placed.push_back (area);
        // The component found at the centre must be the button itself, so nothing laid over it can
        // take the press.
        EXPECT_EQ (page->getComponentAt (area.getCentre()), button) << button->caption;
    }
}

TEST_F (LibraryPageTest, LeavingAtOnceWritesNothingAndTheBuiltInLibraryComesBack)
{
    // The fresh HOME holds no default file, and leaving a page that changed nothing must not
    // create one.
    ASSERT_FALSE (getLibraryFile().exists());
    leave();

    // The default file lives in the plug-in's folder under HOME as Lib.zt6arrlib.
    EXPECT_EQ (getLibraryFile(), home.pluginFile ("Lib.zt6arrlib"));
    EXPECT_FALSE (getLibraryFile().exists());
    build();
    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock" }));
}

TEST_F (LibraryPageTest, AddCurrentStoresTheCurrentArrangementUnderItsNameAsTheLastRow)
{
    pickRow (0);
    // The preceding row pick shows that ADD CURRENT works with a selection too; the name field is
    // offered filled with Untitled.
    press (LibClass::addCurrent);
    ASSERT_TRUE (asking());
    EXPECT_EQ (question(), "Arrangement name:");
    EXPECT_EQ (page->dialog->textField.getText(), "Untitled");
    EXPECT_TRUE (page->dialog->textField.isVisible());

    answer (TextInputCont::ok);
    EXPECT_FALSE (asking());
    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Untitled" }));
    EXPECT_TRUE (list().library.modified);
    // Adding clears the selection, so the preview hides.
    EXPECT_FALSE (page->preview->isVisible()) << "hidden until the next row press";

    juce::MemoryBlock current;
    processor->getCurrentProgramStateInformation (current);
    // The new fourth entry (index 3) holds exactly the bytes the processor gives for its current
    // program state.
    EXPECT_EQ (bytesIn (list().entryData (3)), bytesIn (current));

    leave();
    // The default file is written only on leave, and its size pins the layout of the four-entry
    // library.
    EXPECT_EQ (defaultFileBytes().getSize(), 2558u);
}

TEST_F (LibraryPageTest, ClearAllAnsweredNoEmptiesTheListAndTheDefaultFileStaysEmpty)
{
    press (LibClass::addCurrent);
    answer (TextInputCont::ok, "Fourth");
    leave();

    build();
    ASSERT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Fourth" }));
    // The handler is called directly, which reaches the same path a press on the button would.
    page->libButClicked (page->button (LibClass::clearAll), LibClass::clearAll);
    ASSERT_TRUE (asking());
    EXPECT_EQ (question(), "Save changes?");
    EXPECT_FALSE (page->dialog->textField.isVisible());

    answer (TextInputCont::no);
    EXPECT_EQ (list().rowCount, 0);
    EXPECT_EQ (shownButtons (*page), (std::vector<int> { LibClass::load, LibClass::addCurrent }));
    // Answering NO to "Save changes?" clears without opening any file chooser.
    EXPECT_TRUE (chooser.requests.empty());

    leave();
    // The cleared library is written as a zero-byte file, and the next page keeps it empty and
    // does not fall back to the built-in list.
    EXPECT_EQ (defaultFileBytes().getSize(), 0u) << "an empty library";
    build();
    EXPECT_EQ (list().rowCount, 0) << "the deleted entries stay deleted";
    EXPECT_FALSE (asking());
}

TEST_F (LibraryPageTest, LoadAsksToSaveOnlyAChangedList)
{
    const auto other = home.home().getChildFile ("other.zt6arrlib");
    {
        LibraryFile library;
        library.addEntry ("Elsewhere", {});
        ASSERT_TRUE (library.writeLibraryFile (other));
    }

    chooser.answer = other;
    press (LibClass::load);
    // An unchanged list opens the LOAD chooser with no question first.
    ASSERT_EQ (chooser.requests.size(), 1u) << "an unchanged list loads at once";
    EXPECT_EQ (chooser.requests[0].caption, "Load Arrangements");
    EXPECT_EQ (chooser.requests[0].patterns, "*.zt6arrlib");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Elsewhere" }));
    EXPECT_FALSE (asking());

    press (LibClass::addCurrent);
    answer (TextInputCont::ok, "New");
    press (LibClass::load);
    // Once the list has changed, LOAD asks before it opens any chooser, so the request count stays
    // at 1.
    EXPECT_EQ (chooser.requests.size(), 1u);
    ASSERT_TRUE (asking());
    EXPECT_EQ (question(), "Save changes?");
    EXPECT_EQ (page->dialog->noButton.caption, "NO");
    EXPECT_EQ (page->dialog->okButton.caption, "YES");

    // CANCEL drops the LOAD and keeps the changed list as it was.
    answer (TextInputCont::cancel);
    EXPECT_FALSE (asking());
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Elsewhere", "New" }));

    press (LibClass::load);
    // NO skips saving and goes on to the LOAD chooser, which loads the file and discards the
    // unsaved "New".
    answer (TextInputCont::no);
    EXPECT_EQ (chooser.requests.size(), 2u);
    EXPECT_EQ (rowNames(), juce::StringArray ({ "Elsewhere" }));
}

TEST_F (LibraryPageTest, YesToSaveChangesGoesOnOnlyOnceTheListWasWritten)
{
    const auto loadable = home.home().getChildFile ("loadable.zt6arrlib");
    {
        LibraryFile library;
        library.addEntry ("Loaded", {});
        ASSERT_TRUE (library.writeLibraryFile (loadable));
    }

    // A save is either cancelled in the chooser, aimed at a path it cannot write, or written; each
    // is tried for both LOAD and CLEAR ALL.
    enum class Save { cancelled, failing, written };
    struct Case { int command; Save save; };
    const Case cases[] { { LibClass::load, Save::cancelled }, { LibClass::load, Save::failing }, { LibClass::load, Save::written },
                         { LibClass::clearAll, Save::cancelled }, { LibClass::clearAll, Save::failing }, { LibClass::clearAll, Save::written } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.command) + " / " + juce::String ((int) c.save));
        // Every case builds a fresh page and adds "Changed", so the question "Save changes?" is
        // always asked.
        build();
        press (LibClass::addCurrent);
        answer (TextInputCont::ok, "Changed");
        const auto before = rowNames();
        chooser.requests.clear();

        const auto target = home.home().getChildFile ("saved.zt6arrlib");
        const auto blocked = home.home().getChildFile ("blocked.zt6arrlib");
        target.deleteFile();
        ASSERT_TRUE (blocked.createDirectory());   // a folder stands where the file would go
        // An empty File answers the chooser as a cancel; the blocked path fails because a folder
        // stands there.
        chooser.answer = c.save == Save::cancelled ? juce::File()
                       : c.save == Save::failing ? blocked
                       : target;
        int chooserCalls = 0;
        // The first chooser is the save; a second one opens only for LOAD after a successful save,
        // and this switch makes it pick the loadable file.
        chooser.whileOpen = [&] { if (++chooserCalls == 2) chooser.answer = loadable; };

        page->libButClicked (page->button (c.command), c.command);
        // OK answers YES to "Save changes?" and opens the save chooser.
        answer (TextInputCont::ok);
        chooser.whileOpen = nullptr;

        if (c.save == Save::failing)
        {
            ASSERT_TRUE (asking()) << "the failure is told";
            EXPECT_EQ (question(), "blocked.zt6arrlib could not be written: something that is not a file stands at its name.");
            answer (TextInputCont::ok);
        }

        // The list the default file held goes, by the LOAD or the clearing,
        // into a backup named for what it holds.
        if (c.save == Save::written)
        {
            ASSERT_TRUE (asking());
            const auto backedUp = c.command == LibClass::load ? "The earlier library was kept as Lib backup"
                                                              : "The entries you emptied the list of were kept as Lib backup";
            EXPECT_TRUE (question().startsWith (backedUp)) << question();
            answer (TextInputCont::ok);
        }

        EXPECT_FALSE (asking());

        // Whenever the save did not happen, the command must stop: no second chooser, the rows
        // unchanged, and no target file.
        if (c.save != Save::written)
        {
            EXPECT_EQ (chooser.requests.size(), 1u) << "no second chooser";
            EXPECT_EQ (rowNames(), before);
            EXPECT_FALSE (target.exists());
            continue;
        }

        EXPECT_TRUE (target.existsAsFile());
        EXPECT_EQ (chooser.requests[0].caption, "Save Arrangements");
        // The save chooser offers Untitled as its initial file name.
        EXPECT_EQ (chooser.requests[0].initialFile.getFileName(), "Untitled");

        if (c.command == LibClass::load)
        {
            ASSERT_EQ (chooser.requests.size(), 2u);
            EXPECT_EQ (chooser.requests[1].caption, "Load Arrangements");
            EXPECT_EQ (rowNames(), juce::StringArray ({ "Loaded" }));
        }
        else
        {
            EXPECT_EQ (chooser.requests.size(), 1u);
            EXPECT_EQ (list().rowCount, 0);
        }
    }
}

// After a delete no row is selected: the page shows only the commands that
// do not need one.
TEST_F (LibraryPageTest, DeletingAnEntryLeavesOnlyTheCommandsThatNeedNoSelection)
{
    pickRow (2);
    press (LibClass::remove);
    ASSERT_TRUE (asking());
    // The page asks about the selected row by name, with only OK and CANCEL offered.
    EXPECT_EQ (question(), "Delete Rock ?");
    EXPECT_FALSE (page->dialog->noButton.isVisible());
    answer (TextInputCont::ok);

    EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop" }));
    // No row is selected after the delete, so the preview and the selection commands go too.
    EXPECT_EQ (list().selectedRow, -1);
    EXPECT_TRUE (list().library.modified);
    EXPECT_EQ (shownButtons (*page), (std::vector<int> { LibClass::load, LibClass::save, LibClass::clearAll, LibClass::addCurrent }));

    instrument.clearReceived();
    // The hidden commands are pressed anyway; each must do nothing: no dialog, no bytes sent, no
    // row removed.
    for (int id : { LibClass::apply, LibClass::rename, LibClass::remove })
        press (id);
    EXPECT_FALSE (asking());
    EXPECT_TRUE (receivedBytes().empty());
    EXPECT_EQ (list().rowCount, 2);
}

// DELETE, RENAME and APPLY act on the row the page shows selected, and on
// no other: not on the entry that took the deleted one's number, nor on the
// one with the earlier number in a library loaded since. The preview goes
// with the last entry.
TEST_F (LibraryPageTest, DeleteRenameAndApplyActOnlyOnTheRowShownSelected)
{
    const auto other = home.home().getChildFile ("other.zt6arrlib");
    ASSERT_TRUE (replaceFileContent (other, imageOf ({ "Elsewhere", "Later" })));

    struct Case
    {
        const char* what;
        std::function<void()> leaveNoRowShown;
    };

    const Case cases[] {
        { "after DELETE of the first row", [this] { pickRow (0);
                                                    press (LibClass::remove);
                                                    answer (TextInputCont::ok); } },
        { "after CLEAR ALL then LOAD",     [this, other] { pickRow (1);
                                                           press (LibClass::clearAll);
                                                           answer (TextInputCont::no);
                                                           told();
                                                           chooser.answer = other;
                                                           press (LibClass::load); } },
    };

    for (const auto& c : cases)
    {
        // Each case starts from a fresh page over a three-entry default file, so an earlier case
        // leaves nothing behind.
        reopenOver (imageOf ({ "EDM", "Hip Hop", "Rock" }));
        c.leaveNoRowShown();
        ASSERT_FALSE (asking()) << c.what;
        ASSERT_EQ (list().selectedRow, -1) << c.what;
        EXPECT_EQ (shownButtons (*page), (std::vector<int> { LibClass::load, LibClass::save, LibClass::clearAll, LibClass::addCurrent }))
            << c.what << ": no command for a selection not shown";
        const auto names = rowNames();

        instrument.clearReceived();
        for (int id : { LibClass::apply, LibClass::rename, LibClass::remove })
            press (id);

        EXPECT_FALSE (asking()) << c.what << ": nothing asked about a row not shown selected";
        EXPECT_TRUE (receivedBytes().empty()) << c.what << ": nothing applied";
        EXPECT_EQ (rowNames(), names) << c.what;

        // A fresh pick must make the selection commands act on the row now shown, here the first
        // name in the current list.
        pickRow (0);
        press (LibClass::rename);
        ASSERT_TRUE (asking()) << c.what;
        EXPECT_EQ (question(), "Rename " + names[0] + ":") << c.what << ": the row shown selected";
        answer (TextInputCont::cancel);
    }

    // Deleting the only entry must also hide the preview, which was visible before the delete.
    reopenOver (imageOf ({ "Only" }));
    pickRow (0);
    ASSERT_TRUE (page->preview->isVisible());
    press (LibClass::remove);
    answer (TextInputCont::ok);
    EXPECT_EQ (list().rowCount, 0);
    EXPECT_FALSE (page->preview->isVisible()) << "the preview goes with the last entry";
}

TEST_F (LibraryPageTest, RenameRewritesTheWholeNameFieldAndKeepsTheData)
{
    pickRow (1);
    const auto data = list().entryData (1);
    press (LibClass::rename);
    EXPECT_EQ (question(), "Rename Hip Hop:");
    EXPECT_EQ (page->dialog->textField.getText(), "Hip Hop");

    answer (TextInputCont::ok, "Ro");
    EXPECT_EQ (list().entryName (1), "Ro");
    const auto& entry = *list().library.entries[1];
    // After the rename to the two bytes of "Ro", the next 254 bytes of the entry must all be zero,
    // so no tail of "Hip Hop" is left.
    EXPECT_EQ (bytesIn (entry, 2, 254), std::vector<juce::uint8> (254, 0));
    EXPECT_EQ (bytesIn (list().entryData (1)), bytesIn (data));
    EXPECT_TRUE (list().library.modified);

    press (LibClass::rename);
    answer (TextInputCont::ok);
    // An empty answer keeps the name, so the OK here leaves "Ro".
    EXPECT_EQ (list().entryName (1), "Ro") << "an empty field keeps the name";
}

// The name field takes only what the file keeps of a name: what the user
// confirms is what the list shows, what the file holds byte for byte, and
// what the next page reads back.
TEST_F (LibraryPageTest, ANameIsShownAndStoredAsTheFieldKeepsIt)
{
    // Compares an entry's whole name field, padding included, against what the expected name
    // gives.
    const auto nameField = [] (const juce::MemoryBlock& entry) { return bytesIn (entry, 0, LibraryEntry::maxNameLength); };
    const auto fieldHolding = [] (const juce::String& name)
    {
        std::vector<juce::uint8> field ((size_t) LibraryEntry::maxNameLength, 0);
        // The kept names are plain ASCII, so their character count equals their byte count; the
        // rest of the field stays zero.
        std::copy (name.toRawUTF8(), name.toRawUTF8() + name.length(), field.begin());
        return field;
    };

    struct Case { const char* what; int command; bool typed; const char* entered; const char* kept; int row; };
    const Case cases[]
    {
        // Typed or pasted: the field shows at once what will be kept.
        { "RENAME typed",           LibClass::rename,     true,  "Ouvertüre Set 1", "Ouvertre Set 1", 1 },
        { "ADD CURRENT typed",      LibClass::addCurrent, true,  "Ouvertüre Set 2", "Ouvertre Set 2", 3 },
        // Put into the field as it is: kept as the list shows it all the same.
        { "RENAME put in as it is", LibClass::rename,     false, "Café ",           "Caf",            1 },
    };

    for (const auto& c : cases)
    {
        // The literals are read as UTF-8, so the accented letters reach the field as single
        // characters.
        const juce::String entered (juce::CharPointer_UTF8 (c.entered));
        pickRow (1);
        press (c.command);
        auto& field = page->dialog->textField;

        if (c.typed)
        {
            field.selectAll();
            field.insertTextAtCaret (entered);
            // Typed text is filtered as it goes in: "Ouvertüre Set 1" shows as "Ouvertre Set 1"
            // before OK.
            EXPECT_EQ (field.getText(), c.kept) << c.what << ": shown before it is kept";
        }
        else
        {
            // setText skips the typing path, so the trailing blank and the é of "Café " are
            // dropped only when the name is kept, leaving "Caf".
            field.setText (entered, false);
        }

        MouseDriver (page->dialog->okButton).press (5, 5);
        // Checked before indexing: ADD CURRENT puts its entry at row 3, after the three existing
        // rows.
        ASSERT_GT (list().rowCount, c.row) << c.what;
        EXPECT_EQ (rowNames()[c.row], c.kept) << c.what;
        EXPECT_EQ (nameField (*list().library.entries[c.row]), fieldHolding (c.kept)) << c.what;

        leave();   // a restart
        // The name is read straight from the file first, then through a new page, so both the
        // stored bytes and what is shown agree.
        EXPECT_EQ (namesIn (getLibraryFile())[c.row], c.kept) << c.what;
        build();
        EXPECT_EQ (rowNames()[c.row], c.kept) << c.what;
        EXPECT_EQ (nameField (*list().library.entries[c.row]), fieldHolding (c.kept)) << c.what;
    }

    // No longer than the file keeps.
    pickRow (1);
    press (LibClass::rename);
    auto& field = page->dialog->textField;
    field.selectAll();
    field.insertTextAtCaret (juce::String::repeatedString ("x", 300));
    // 300 characters are cut at the field, to exactly the name length the file keeps.
    EXPECT_EQ (field.getTotalNumChars(), LibraryEntry::maxNameLength);
}

TEST_F (LibraryPageTest, ApplySendsTheEntrysProgramsAndIgnoresDataTooShort)
{
    pickRow (2);
    instrument.clearReceived();
    press (LibClass::apply);
    // The processor's change callback is run by hand with the controller's parameter handler, so
    // what APPLY left to send goes out before the received bytes are read.
    processor->changeListenerCallback (controller().paramHandler.get());

    const int rock[16] = { 8, 54, 847, 821, 825, 145, 713, 92, 47, 869, 932, 943, 990, 409, 257, 573 };
    Messages selects;
    // Each program is split into two 7-bit bytes; for channel 2's 847 that gives 6 and 79.
    for (int channel = 0; channel < 16; ++channel)
        selects.push_back ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, channel, rock[channel] / 128, rock[channel] % 128, 0xF7 });

    auto sent = receivedBytes();
    ASSERT_GE (sent.size(), 16u);
    // Only the last 16 messages are compared, since other messages may come first.
    EXPECT_EQ (Messages (sent.end() - 16, sent.end()), selects);

    // A crafted file: the marker and nothing after it.
    list().addEntry ("Crafted", juce::MemoryBlock ("ZT6PluginSettings", 17));
    list().library.modified = false;
    pickRow (3);
    instrument.clearReceived();
    press (LibClass::apply);
    processor->changeListenerCallback (controller().paramHandler.get());
    EXPECT_TRUE (receivedBytes().empty());
}

// An entry applied from the library plays what a slot of the bank holds: the
// host hears that its program changed, on the message thread, and reads that
// slot, so its Program parameter and preset box show what plays. An entry no
// slot holds still moves the host off the slot that no longer plays; data
// that applies nothing says nothing.
TEST_F (LibraryPageTest, ApplyTellsTheHostWhichOfItsProgramsPlaysNow)
{
    HostEar ear;
    processor->addListener (&ear);
    constexpr int hipHopSlot = 1, rockSlot = 2;

    // Rock is applied first, then Hip Hop, so the host must follow a change from one slot to
    // another.
    for (auto [row, slot] : { std::pair { 2, rockSlot }, std::pair { 1, hipHopSlot } })
    {
        ear.programsRead.clear();
        pickRow (row);
        press (LibClass::apply);
        EXPECT_EQ (ear.programsRead, juce::Array<int> (slot)) << "row " << row;
    }

    auto changedRock = list().entryData (2);
    // The changed program means no bank slot holds this entry, which is what the next check relies
    // on.
    static_cast<juce::uint8*> (changedRock.getData())[ArrangementChunk::recordOffset + 25] = 99;   // channel 1's program
    list().addEntry ("Rock, another piano", changedRock);
    list().addEntry ("Crafted", juce::MemoryBlock ("ZT6PluginSettings", 17));
    list().library.modified = false;

    ear.programsRead.clear();
    pickRow (3);
    press (LibClass::apply);
    ASSERT_EQ (ear.programsRead.size(), 1);
    // An entry no slot holds still makes the host read some program, and not the Hip Hop slot that
    // no longer plays.
    EXPECT_NE (ear.programsRead[0], hipHopSlot) << "the slot applied before no longer plays";

    ear.programsRead.clear();
    pickRow (4);
    press (LibClass::apply);
    EXPECT_TRUE (ear.programsRead.isEmpty()) << "data too short applies nothing";
    // Every program notice to the host came on the message thread.
    EXPECT_EQ (ear.programWordsOffTheMessageThread, 0);

    processor->removeListener (&ear);
}

TEST_F (LibraryPageTest, ThePreviewReadsProgramZeroWithoutTheMarkerAndZerosPastTheData)
{
    juce::MemoryBlock plain (400);
    plain.fillWith (0x11);
    juce::MemoryBlock cut;
    // The 27 bytes end in 1, 2, 3: program 0 reads 0x0102 from the pair 1, 2, program 1 takes 3 as
    // its high byte and a zero past the data as its low byte (0x0300), and program 2 lies wholly
    // past the data.
    appendStateChunk (cut, ArrangementChunk::marker, "nameless................\x01\x02\x03", 27);
    list().addEntry ("Plain", plain);
    list().addEntry ("Cut", cut);

    pickRow (3);
    // The plain 400-byte entry has no marker, and every channel reads as program 0000.
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ (page->preview->programNumbers[channel], "0000") << channel;

    pickRow (4);
    EXPECT_EQ (page->preview->title, "Cut");
    EXPECT_EQ (page->preview->programNumbers[0], juce::String (0x0102).paddedLeft ('0', 4));
    EXPECT_EQ (page->preview->programNumbers[1], juce::String (0x0300).paddedLeft ('0', 4));
    EXPECT_EQ (page->preview->programNumbers[2], "0000");
}

TEST_F (LibraryPageTest, APageClosedWhileAChooserIsOpenDoesNothingMore)
{
    const auto loadable = home.home().getChildFile ("loadable.zt6arrlib");
    {
        LibraryFile library;
        library.addEntry ("Loaded", {});
        ASSERT_TRUE (library.writeLibraryFile (loadable));
    }

    // The first two commands open a chooser at once; the last two, on a changed list, first ask
    // "Save changes?" and open the save chooser only after OK.
    const int commands[] { LibClass::load, LibClass::save, LibClass::clearAll, LibClass::load };

    for (int i = 0; i < 4; ++i)
    {
        const int command = commands[i];
        const bool askedFirst = i >= 2;
        build();
        press (LibClass::addCurrent);
        answer (TextInputCont::ok, "Changed");

        // Marking the list unchanged lets LOAD open its chooser without asking; SAVE opens one
        // anyway.
        if (! askedFirst)
            list().library.modified = false;

        chooser.answer = command == LibClass::save || askedFirst ? home.home().getChildFile ("saved.zt6arrlib") : loadable;
        chooser.requests.clear();
        // The page is destroyed while the chooser is open, and nothing may run after the chooser
        // returns.
        chooser.whileOpen = [this] { page.reset(); };

        page->libButClicked (page->button (command), command);
        if (askedFirst)
            answer (TextInputCont::ok);
        chooser.whileOpen = nullptr;

        EXPECT_EQ (page, nullptr);
        // A single chooser request and no saved.zt6arrlib show that nothing followed the chooser.
        EXPECT_EQ (chooser.requests.size(), 1u) << "nothing follows the chooser, command " << command;
        EXPECT_FALSE (home.home().getChildFile ("saved.zt6arrlib").exists());

        build();
        // The default file already held "Changed" before the page was destroyed, so the next page
        // shows it.
        EXPECT_EQ (rowNames(), juce::StringArray ({ "EDM", "Hip Hop", "Rock", "Changed" }))
            << "the page wrote its list as it went, command " << command;
        leave();
        // Removing the default file lets the next iteration start from the built-in library again.
        getLibraryFile().deleteFile();
    }
}

// An entry from a file made elsewhere may hold no name the page can show: the
// questions about it name its row. A name typed as blanks, which would read
// back as none, counts as no name.
TEST_F (LibraryPageTest, AnEntryWithoutANameIsAskedAboutByItsRowAndBlanksNameNothing)
{
    LibraryFile library;
    library.addEntry ("E1", juce::MemoryBlock (327, true));
    // This two-letter UTF-8 name is one the page cannot show, so its row reads as empty.
    library.addEntry (juce::CharPointer_UTF8 ("\xc3\xa9\xc3\xa9"), juce::MemoryBlock (327, true));
    leave();
    ASSERT_TRUE (library.writeLibraryFile (getLibraryFile()));
    build();
    ASSERT_EQ (rowNames(), juce::StringArray ({ "E1", "" }));

    pickRow (1);
    press (LibClass::remove);
    // A nameless entry is named by its row counted from 1, so row index 1 is entry 2.
    EXPECT_EQ (question(), "Delete entry 2 ?");
    answer (TextInputCont::cancel);

    press (LibClass::rename);
    EXPECT_EQ (question(), "Rename entry 2:");
    EXPECT_EQ (page->dialog->textField.getText(), "");
    // Blanks would read back as no name, so they are treated as an empty answer and the entry
    // keeps its stored name.
    answer (TextInputCont::ok, "   ");
    EXPECT_EQ (rowNames(), juce::StringArray ({ "E1", "" })) << "blanks leave the name as it was";

    press (LibClass::addCurrent);
    answer (TextInputCont::ok, "   ");
    // Blanks for ADD CURRENT give the entry the default name Untitled.
    EXPECT_EQ (rowNames(), juce::StringArray ({ "E1", "", "Untitled" }));
}
