/*
 * Tests the bank page as it sits in the library manager window: its layout, the buttons it shows
 * with and without a selection, the preview of the selected record, and each command. A test picks
 * a row through the rig, which clicks the list and dispatches its pending messages, so the page
 * has answered before a button is pressed. Text dialogs are answered through the page's dialog,
 * and file choosers through the rig's chooser, whose requests the tests read back. Results are
 * checked in the bank's records, in the bytes the instrument received, and, through a HostEar
 * listener, in what the host is told and reads.
 */
#include <gtest/gtest.h>

#include "arrangements/BankPageRig.h"
#include "arrangements/FxpFile.h"
#include "core/BuiltInPresets.h"
#include "core/StateChunks.h"
#include "parameters/ParamTypes.h"
#include "support/ByteList.h"
#include "support/HostEar.h"
#include "support/SequenceMessages.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // Reads a channel's program from a 300-byte record. 24 name bytes come first, then two bytes
    // per channel, high byte first, so bytes 2 and 10 at offsets 26 and 27 give channel 1 the
    // program 2 * 256 + 10 = 522.
    int programOf (const juce::MemoryBlock& record, int channel)
    {
        const auto* bytes = static_cast<const juce::uint8*> (record.getData());
        return bytes[24 + 2 * channel] << 8 | bytes[25 + 2 * channel];
    }

    class BankPageTest : public ::testing::Test, protected BankPageRig {};
}

TEST_F (BankPageTest, LaysOutTheListAndButtonsAndShowsWhatApplies)
{
    EXPECT_EQ (page->list->getBounds(), juce::Rectangle<int> (20, 10, 334, 476));
    EXPECT_EQ (page->list->listWidth, 302);

    // Each button sits at x 780 and is 100 by 34, with these tops.
    const std::pair<int, int> places[] { { Plugin_Bank::loadBank, 10 }, { Plugin_Bank::saveBank, 50 },
                                         { Plugin_Bank::loadPreset, 90 }, { Plugin_Bank::savePreset, 130 },
                                         { Plugin_Bank::setCurrent, 348 }, { Plugin_Bank::rename, 388 },
                                         { Plugin_Bank::apply, 448 } };
    for (auto [id, y] : places)
        EXPECT_EQ (page->button (id)->getBounds(), juce::Rectangle<int> (780, y, 100, 34)) << id;

    // With no selection only the two bank commands show, and the preview stays hidden.
    EXPECT_EQ (shownButtons (*page), (std::vector<int> { Plugin_Bank::loadBank, Plugin_Bank::saveBank }));
    EXPECT_FALSE (page->preview->isVisible());

    // Picking row 1 shows all seven buttons and fills the preview from that record.
    pickRow (1);
    EXPECT_EQ (shownButtons (*page).size(), 7u);
    EXPECT_TRUE (page->preview->isVisible());
    EXPECT_FALSE (page->preview->blank);
    EXPECT_EQ (page->preview->getBounds(), juce::Rectangle<int> (364, 10, 340, 520));
    EXPECT_EQ (page->preview->title, "Hip Hop                 ");

    // A resize lays the page out again: the buttons stay shown and the preview is hidden.
    page->setBounds (0, 0, 900, 600);
    EXPECT_FALSE (page->preview->isVisible()) << "a new layout hides the preview until the next selection";
    EXPECT_EQ (shownButtons (*page).size(), 7u);
}

TEST_F (BankPageTest, ThePreviewReadsTheSelectedRecordWithoutApplyingIt)
{
    processor->setCurrentProgram (0);
    // Captures the program state the host would save, before and after the pick, to show that a
    // selection only reads its record.
    const auto hostState = [this] { juce::MemoryBlock chunk; processor->getCurrentProgramStateInformation (chunk); return chunk; };
    const auto before = hostState();

    pickRow (2);

    const auto rock = record (2);
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ (page->preview->programNumbers[channel], juce::String (programOf (rock, channel)).paddedLeft ('0', 4));
    EXPECT_EQ (page->preview->programNames[0], controller().objects.programBank->programName (programOf (rock, 0)));
    EXPECT_TRUE (hostState() == before) << "what the host saves does not follow a click in the list";
}

TEST_F (BankPageTest, ApplyMakesTheSelectedArrangementCurrentAndSendsIt)
{
    pickRow (4);
    instrument.clearReceived();
    // APPLY makes row 4 current, and its first burst sends only the playing mode.
    press (Plugin_Bank::apply);

    EXPECT_EQ (controller().currentArrangement, 4);
    EXPECT_EQ (receivedBytes(), sequenceOn (0xB0, { 12, 0, 0, 0, 11, 64, 1 })) << "the playing mode first";

    instrument.clearReceived();
    // Calling the change callback by hand delivers the program selects that follow, one message
    // per channel.
    processor->changeListenerCallback (controller().paramHandler.get());
    Messages selects;
    for (int channel = 0; channel < 16; ++channel)
    {
        const int program = programOf (record (4), channel);
        // Each program goes out as two 7-bit bytes, so 858 is sent as 858 / 128 = 6 and 858 % 128
        // = 90.
        selects.push_back ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, channel, program / 128, program % 128, 0xF7 });
    }
    EXPECT_EQ (receivedBytes(), selects);
}

// The host's program list, its Program parameter and its preset box show the
// arrangement APPLY makes current: the host hears that its program changed,
// on the message thread, and reads that arrangement then, an empty one among
// many alike included. The host's own choice needs no word, and the later of
// two choices stands.
TEST_F (BankPageTest, ApplyTellsTheHostItsProgramIsNowTheArrangementApplied)
{
    HostEar ear;
    processor->addListener (&ear);

    // The rows are applied out of order, row 0 among them, so each read can only match the row
    // just applied.
    for (int row : { 1, 5, 2, 0, 4 })
    {
        ear.programsRead.clear();
        pickRow (row);
        press (Plugin_Bank::apply);

        // The host reads exactly the applied row, once.
        EXPECT_EQ (ear.programsRead, juce::Array<int> (row)) << "APPLY on row " << row;
        EXPECT_EQ (processor->getCurrentProgram(), row);
    }

    EXPECT_EQ (ear.programWordsOffTheMessageThread, 0);

    ear.programsRead.clear();
    // A program the host chooses itself is not reported back to it.
    processor->setCurrentProgram (2);
    EXPECT_TRUE (ear.programsRead.isEmpty()) << "the host's own choice";
    EXPECT_EQ (processor->getCurrentProgram(), 2) << "the host's choice after APPLY";

    pickRow (1);
    press (Plugin_Bank::apply);
    EXPECT_EQ (processor->getCurrentProgram(), 1) << "APPLY after the host's choice";

    processor->removeListener (&ear);
}

// The commands that rewrite slots change which slot plays, without applying
// anything: storing what plays in a slot makes it the one that plays, a
// preset or a bank loaded over the slot that played leaves it playing
// nowhere, or elsewhere. Each time the host hears that its program changed
// and reads the slot that plays now, or one that stands for none.
TEST_F (BankPageTest, RewritingTheSlotsTellsTheHostWhichOneNowPlays)
{
    HostEar ear;
    processor->addListener (&ear);
    const auto applyRow = [this] (int row) { pickRow (row); press (Plugin_Bank::apply); };

    // SET CURRENT of programs no slot holds.
    applyRow (0);
    // The changed channel 0 program is what SET CURRENT then stores in slot 6, and slot 6 becomes
    // the slot the host reads.
    processor->setParameterFromEditor (ParamRowNumber::strip (0, ParamRowNumber::program), 100);
    ear.programsRead.clear();
    pickRow (6);
    press (Plugin_Bank::setCurrent);
    answer ("Mine");
    EXPECT_EQ (ear.programsRead, juce::Array<int> (6)) << "SET CURRENT";

    // LOAD PRESET of Rock over Hip Hop while Hip Hop plays.
    const auto rockFile = home.home().getChildFile ("rock.fxp");
    // Writes Rock, record 2, as a preset file, which is then loaded over slot 1 while slot 1
    // plays.
    ASSERT_TRUE (FxpFile::writeRecordFile (rockFile, bank().records, 2));
    applyRow (1);
    ear.programsRead.clear();
    chooser.answer = rockFile;
    press (Plugin_Bank::loadPreset);
    ASSERT_EQ (ear.programsRead.size(), 1) << "LOAD PRESET";
    // Only one read is required, and any slot but 1 passes.
    EXPECT_NE (ear.programsRead[0], 1) << "Hip Hop plays nowhere now";

    // LOAD BANK in which what plays lies in another slot.
    applyRow (2);
    // The moved bank puts record 0 in slot 2 and Rock, which plays after row 2 is applied, in slot
    // 9, so the read must follow Rock to 9.
    auto moved = defaultArrangementBank();
    moved.copyFrom (record (0).getData(), 2 * ArrangementRecord::size, ArrangementRecord::size);
    moved.copyFrom (record (2).getData(), 9 * ArrangementRecord::size, ArrangementRecord::size);
    juce::MemoryBlock state;
    // Wraps the records in a state chunk under the bank marker, which the loader accepts as a bank
    // file.
    appendStateChunk (state, BankChunk::marker, moved.getData(), moved.getSize());
    const auto bankFile = home.home().getChildFile ("moved.zt6arrbank");
    ASSERT_TRUE (bankFile.replaceWithData (state.getData(), state.getSize()));
    ear.programsRead.clear();
    chooser.answer = bankFile;
    press (Plugin_Bank::loadBank);
    EXPECT_EQ (ear.programsRead, juce::Array<int> (9)) << "LOAD BANK";

    EXPECT_EQ (ear.programWordsOffTheMessageThread, 0);
    processor->removeListener (&ear);
}

TEST_F (BankPageTest, SetCurrentStoresTheLiveProgramsUnderANameWithoutSendingOrChangingTheCurrentOne)
{
    controller().currentArrangement = 1;
    for (int channel = 0; channel < 16; ++channel)
        controller().paramValue.set (ParamRowNumber::strip (channel, ParamRowNumber::program), 100 + 37 * channel);
    instrument.clearReceived();

    pickRow (6);
    press (Plugin_Bank::setCurrent);
    ASSERT_TRUE (page->dialog->isVisible());
    EXPECT_EQ (page->dialog->promptLabel.getText(), "Arrangement name: ");
    EXPECT_EQ (page->dialog->textField.getText(), "Untitled") << "a slot of dashes proposes Untitled";
    EXPECT_TRUE (page->dialog->textField.isVisible());

    // An empty answer stores the proposed Untitled, padded to 24 characters, and a closed dialog
    // is moved off the page to -100, -100.
    answer ({});
    EXPECT_FALSE (page->dialog->isVisible());
    EXPECT_EQ (page->dialog->getBounds(), juce::Rectangle<int> (-100, -100, 50, 50));

    const auto stored = record (6);
    EXPECT_EQ (bytesIn (stored, 0, 24), bytesOfText ("Untitled                "));
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_EQ (programOf (stored, channel), 100 + 37 * channel) << channel;

    // Storing changes neither the current arrangement nor the instrument, and the preview shows
    // the stored slot.
    EXPECT_EQ (controller().currentArrangement, 1);
    EXPECT_TRUE (receivedBytes().empty());
    EXPECT_TRUE (page->preview->isVisible());
    EXPECT_EQ (page->preview->title, "Untitled                ");
}

TEST_F (BankPageTest, SetCurrentOnANamedSlotProposesItsNameAndCancelChangesNothing)
{
    pickRow (0);
    press (Plugin_Bank::setCurrent);
    EXPECT_EQ (page->dialog->textField.getText(), "EDM") << "proposed without the padding the record keeps";

    const auto before = bank().records;
    // Cancel throws away the typed name and leaves every record as it was.
    answer ("Other", TextInputCont::cancel);
    EXPECT_TRUE (bank().records == before);
    EXPECT_FALSE (page->dialog->isVisible());
}

TEST_F (BankPageTest, RenameAsksWithTheTrimmedNameAndStoresAtMost24Characters)
{
    pickRow (0);
    press (Plugin_Bank::rename);
    EXPECT_EQ (page->dialog->promptLabel.getText(), "Rename EDM:");
    EXPECT_EQ (page->dialog->textField.getText(), "EDM");
    // The rename dialog covers the whole page.
    EXPECT_EQ (page->dialog->getBounds(), page->getLocalBounds());

    // 30 characters are typed and only the first 24 are kept, in the bank and in the preview.
    answer ("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123");
    EXPECT_EQ (bank().getName (0), "ABCDEFGHIJKLMNOPQRSTUVWX");
    EXPECT_EQ (page->preview->title, "ABCDEFGHIJKLMNOPQRSTUVWX");

    press (Plugin_Bank::rename);
    // An empty answer keeps the name, and renaming leaves the current arrangement alone.
    answer ({});
    EXPECT_EQ (bank().getName (0), "ABCDEFGHIJKLMNOPQRSTUVWX") << "an empty field keeps the name";
    EXPECT_EQ (controller().currentArrangement, 0);
}

TEST_F (BankPageTest, CommandsOfASelectionDoNothingWithoutOne)
{
    const auto before = bank().records;
    instrument.clearReceived();

    for (int id : { Plugin_Bank::apply, Plugin_Bank::rename, Plugin_Bank::setCurrent, Plugin_Bank::loadPreset, Plugin_Bank::savePreset })
        page->libButClicked (page->button (id), id);

    EXPECT_TRUE (chooser.requests.empty());
    EXPECT_EQ (page->dialog, nullptr);
    EXPECT_TRUE (bank().records == before);
    EXPECT_TRUE (receivedBytes().empty());

    LibBut stranger ("APPLY", Plugin_Bank::saveBank);
    // A button the page does not own is ignored, even with the save bank id.
    page->libButClicked (&stranger, Plugin_Bank::saveBank);
    EXPECT_TRUE (chooser.requests.empty()) << "only the page's own buttons count";
}

TEST_F (BankPageTest, SavePresetProposesTheTrimmedNameAndWritesTheSlotsPresetFile)
{
    const auto file = home.home().getChildFile ("hh.fxp");
    chooser.answer = file;
    pickRow (1);
    press (Plugin_Bank::savePreset);

    ASSERT_EQ (chooser.requests.size(), 1u);
    EXPECT_EQ (chooser.requests[0].caption, "Save VST Program");
    EXPECT_EQ (chooser.requests[0].patterns, "*.fxp");
    EXPECT_EQ (chooser.requests[0].initialFile.getFileName(), "Hip Hop");

    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    // 387 bytes in all: the 300-byte record starts at byte 87. The name stands at 28 as 23
    // characters, followed by five zero bytes.
    ASSERT_EQ (written.getSize(), 387u);
    EXPECT_EQ (bytesIn (written, 28, 23), bytesOfText ("Hip Hop                "));
    EXPECT_EQ (bytesIn (written, 51, 5), std::vector<juce::uint8> (5, 0));
    EXPECT_EQ (bytesIn (written, 87, 300), bytesIn (record (1)));
}

TEST_F (BankPageTest, LoadPresetCopiesTheRecordIntoTheSelectedSlotAndTheViewsFollow)
{
    const auto file = home.home().getChildFile ("rock.fxp");
    // Writes Rock, record 2, to rock.fxp, to be loaded into slot 9.
    ASSERT_TRUE (FxpFile::writeRecordFile (file, bank().records, 2));
    controller().currentArrangement = 0;
    instrument.clearReceived();

    chooser.answer = file;
    pickRow (9);
    press (Plugin_Bank::loadPreset);

    EXPECT_EQ (chooser.requests.at (0).caption, "Load VST Program");
    // Slot 9 becomes a copy of record 2, and the list and preview show its name and programs. The
    // current arrangement and the instrument stay as they were.
    EXPECT_TRUE (record (9) == record (2));
    EXPECT_EQ (page->list->rowName (9), "Rock                    ");
    EXPECT_EQ (page->preview->title, "Rock                    ");
    EXPECT_EQ (page->preview->programNumbers[0], juce::String (programOf (record (2), 0)).paddedLeft ('0', 4));
    EXPECT_EQ (controller().currentArrangement, 0);
    EXPECT_TRUE (receivedBytes().empty());
}

TEST_F (BankPageTest, LoadBankTakesThePluginsOwnBankFileAndKeepsTheSelection)
{
    juce::MemoryBlock state;
    processor->getStateInformation (state);
    // The processor's state is written to the plug-in's bank file. After the records are filled
    // with 0x2d, the load must bring back the records saved here.
    ASSERT_TRUE (VelmarAudioProcessor::bankFile().replaceWithData (state.getData(), state.getSize()));
    const auto saved = bank().records;

    controller().currentArrangement = 2;
    pickRow (3);
    bank().records.fillWith (0x2d);
    instrument.clearReceived();

    chooser.answer = VelmarAudioProcessor::bankFile();
    press (Plugin_Bank::loadBank);

    EXPECT_EQ (chooser.requests.at (0).caption, "Load Arrangement Bank");
    EXPECT_TRUE (bank().records == saved);
    EXPECT_EQ (controller().currentArrangement, 2);
    EXPECT_TRUE (receivedBytes().empty());
    // The selection of row 3 survives the load and all seven buttons still show, but the preview
    // is hidden until the next pick.
    EXPECT_EQ (page->list->selectedEntry, 3);
    EXPECT_FALSE (page->preview->isVisible());
    EXPECT_EQ (shownButtons (*page).size(), 7u);
}

TEST_F (BankPageTest, SaveBankWritesABankFileOfTheRecords)
{
    const auto file = home.home().getChildFile ("all.fxb");
    chooser.answer = file;
    press (Plugin_Bank::saveBank);

    EXPECT_EQ (chooser.requests.at (0).caption, "Save Arrangement Bank");
    // The chooser proposes Untitled, and the written file holds the records from byte 185.
    EXPECT_EQ (chooser.requests.at (0).initialFile.getFileName(), "Untitled");
    juce::MemoryBlock written;
    ASSERT_TRUE (file.loadFileAsData (written));
    ASSERT_EQ (written.getSize(), 19385u);
    EXPECT_EQ (bytesIn (written, 185, 19200), bytesIn (bank().records));
}

TEST_F (BankPageTest, ACancelledChooserChangesNothingButLoadPresetStillRefreshesThePreview)
{
    // No answer is set on the chooser here, so each command's chooser is cancelled.
    for (int id : { Plugin_Bank::loadBank, Plugin_Bank::saveBank, Plugin_Bank::loadPreset, Plugin_Bank::savePreset })
    {
        pickRow (1);
        // Renaming slot 1 before each press shows whether the refreshed preview reads the bank as
        // it stands now.
        bank().setName (1, "Changed " + juce::String (id));
        const auto before = bank().records;

        press (id);

        EXPECT_TRUE (bank().records == before) << id;
        // No .fxp or .fxb file appears anywhere under the home folder.
        EXPECT_EQ (home.home().findChildFiles (juce::File::findFiles, true, "*.fx?").size(), 0) << id;

        if (id == Plugin_Bank::loadPreset)
            EXPECT_EQ (page->preview->title, bank().getName (1));
    }

    // All four commands asked for a file.
    EXPECT_EQ (chooser.requests.size(), 4u);
}

TEST_F (BankPageTest, APageClosedWhileItsChooserIsOpenTouchesNothing)
{
    const auto presetFile = home.home().getChildFile ("in.fxp");
    const auto bankFile = home.home().getChildFile ("in.fxb");
    ASSERT_TRUE (FxpFile::writeRecordFile (presetFile, bank().records, 2));
    ASSERT_TRUE (page->list->saveBankFile (bankFile.getFullPathName()));
    bank().setName (5, "Kept");

    struct Case { int id; juce::File answer; };
    const Case cases[] { { Plugin_Bank::loadBank, bankFile },
                         { Plugin_Bank::loadPreset, presetFile },
                         { Plugin_Bank::saveBank, home.home().getChildFile ("out.fxb") },
                         { Plugin_Bank::savePreset, home.home().getChildFile ("out.fxp") } };

    for (const auto& c : cases)
    {
        // Each case builds a new page, because the one before was destroyed inside its chooser.
        page = std::make_unique<Plugin_Bank> (*processor);
        page->setBounds (0, 0, 900, 528);
        pickRow (5);
        const auto before = bank().records;

        chooser.answer = c.answer;
        // The chooser destroys the page while it is open and then answers. The command must then
        // touch neither the bank nor any file.
        chooser.whileOpen = [this] { page.reset(); };
        MouseDriver press (*page->button (c.id));
        press.press (10, 10);
        chooser.whileOpen = nullptr;

        EXPECT_EQ (page, nullptr);
        EXPECT_TRUE (bank().records == before) << c.id;
        EXPECT_FALSE (home.home().getChildFile ("out.fxb").exists()) << c.id;
        EXPECT_FALSE (home.home().getChildFile ("out.fxp").exists()) << c.id;
    }
}

// A bank or preset that could not be loaded or written is told on the page,
// and what the bank holds stays as it was.
TEST_F (BankPageTest, AFailedLoadOrSaveIsToldAndChangesNothing)
{
    // A text file gives a bank or preset that cannot be read, and a folder with a file's name
    // gives a target that cannot be written.
    const auto notABank = home.home().getChildFile ("text.fxb");
    ASSERT_TRUE (notABank.replaceWithText ("no bank in here"));
    const auto folder = home.home().getChildFile ("a folder.fxp");
    ASSERT_TRUE (folder.createDirectory());

    struct Case { int command; juce::File answer; const char* told; };
    const Case cases[] {
        { Plugin_Bank::loadBank,   notABank, "text.fxb is not a bank file." },
        { Plugin_Bank::loadPreset, notABank, "text.fxb is not a preset file." },
        { Plugin_Bank::saveBank,   folder,   "a folder.fxp could not be written: something that is not a file stands at its name." },
        { Plugin_Bank::savePreset, folder,   "a folder.fxp could not be written: something that is not a file stands at its name." },
    };

    for (const auto& c : cases)
    {
        pickRow (1);
        const auto before = bank().records;
        chooser.answer = c.answer;
        press (c.command);

        EXPECT_TRUE (bank().records == before) << c.command;
        // The failure opens the page's dialog as a message that names the file, with the text
        // field hidden.
        ASSERT_NE (page->dialog, nullptr) << c.command;
        EXPECT_TRUE (page->dialog->isVisible()) << c.command;
        EXPECT_EQ (page->dialog->promptLabel.getText(), c.told);
        EXPECT_FALSE (page->dialog->textField.isVisible());
        // Any answer closes the message.
        answer ({});
        EXPECT_FALSE (page->dialog->isVisible()) << c.command;
    }
}
