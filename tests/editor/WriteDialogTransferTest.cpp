/*
 * Tests what WRITE does in the write dialog. For a program or setup it sends a name message, waits
 * for the dialog's 200 ms timer, then fetches the edited object from a simulated instrument into
 * the user slot and closes. For program data it sends three object dumps to the channel and
 * fetches nothing. A missing object, a silent instrument or a cut-short reply must leave the bank
 * unchanged and the dialog open under an OK. Replies arriving after the dialog is gone must store
 * nothing.
 */
#include "editor/WriteDialogRig.h"

#include "objects/ObjectSysexPacking.h"
#include "objects/ProgBar.h"
#include "objects/ProgramDumps.h"
#include "pages/SetupBankFixture.h"
#include "support/ByteList.h"
#include "support/SettledTraffic.h"
#include "support/TransferRig.h"

namespace
{
    using Bytes = std::vector<int>;

    // Expected name message: a fixed header, the command, the slot split into high and low seven
    // bits (4098 gives 32 and 2), the channel, then the name padded with spaces to 16 bytes, two
    // zeros and F7.
    Bytes nameMessage (int command, int number, int channel, const char* name)
    {
        Bytes message { 0xF0, 0x07, 0x46, 0x01, 0x00, command, number >> 7, number & 0x7F, channel, 0x00, 0x00, 0x11 };
        const auto padded = juce::String (name).paddedRight (' ', 16);

        for (int i = 0; i < 16; ++i)
            message.push_back ((int) padded[i]);

        message.insert (message.end(), { 0x00, 0x00, 0xF7 });
        return message;
    }

    // An object as the transfer stores it: the 20-character name from the
    // instrument's reply, then the object's data.
    std::vector<juce::uint8> stored (const char* name, const juce::MemoryBlock& data)
    {
        // Padded to 20 here, not to the 16 of the name message.
        auto bytes = bytesIn (bytesOf (juce::String (name).paddedRight (' ', 20)));
        const auto body = bytesIn (data);
        bytes.insert (bytes.end(), body.begin(), body.end());
        return bytes;
    }

    // Target, part and mode come from bytes 8, 9 and 11 of the message; data is the unpacked
    // payload.
    struct ReceivedDump
    {
        int target, part, mode;
        std::vector<juce::uint8> data;
    };

    // The object dumps among the messages, unpacked.
    std::vector<ReceivedDump> objectDumps (const std::vector<Bytes>& messages)
    {
        std::vector<ReceivedDump> dumps;

        for (const auto& m : messages)
        {
            // Keeps messages of at least 13 bytes from F0 to F7 with command 0x02 and zero bytes 6
            // and 7. A name message shares command 0x02 but carries the slot in bytes 6 and 7, so
            // one for 4098 is skipped.
            if (m.size() < 13 || m[0] != 0xF0 || m[5] != 0x02 || m[6] != 0x00 || m[7] != 0x00 || m.back() != 0xF7)
                continue;

            juce::MemoryBlock packed;

            // The payload runs from byte 12 up to the closing F7 and is packed seven bits to a
            // byte, so it is unpacked before comparison.
            for (size_t i = 12; i + 1 < m.size(); ++i)
            {
                const auto byte = (juce::uint8) m[i];
                packed.append (&byte, 1);
            }

            juce::MemoryBlock data;
            unpack7BitData (data, packed);
            dumps.push_back ({ m[8], m[9], m[11], bytesIn (data) });
        }

        return dumps;
    }

    juce::uint32 lengthHeaderOf (const std::vector<juce::uint8>& data)
    {
        // Reads the first four bytes as a big-endian length, or 0 when there are fewer. A part
        // with header 34 must be 38 bytes long.
        return data.size() < 4 ? 0 : (juce::uint32) data[0] << 24 | (juce::uint32) data[1] << 16
                                        | (juce::uint32) data[2] << 8 | data[3];
    }

    void rename (WriteSnd& dialog, const char* name)
    {
        // Opens the box with buttons[2], RENAME in caption order, then sets the name and presses
        // OK through the mouse so the display takes it.
        dialog.stsbutClicked (dialog.buttons[2], WriteSnd::renameId);
        dialog.renamePanel->editor->setText (name);
        MouseDriver (*dialog.renamePanel->okButton).click (5, 5);
    }
}

TEST_F (WriteDialogTest, WritingAProgramSendsItsNameThenFetchesItIntoTheSlotAndCloses)
{
    const auto edited = objectBytes (400, 3);
    rig.instrument.setObjectInEdit (ObjectTypeCode::program, edited);
    auto& dialog = open (program, 3);
    rename (dialog, "My Pad");
    // Cleared after renaming, so the first received message is the one WRITE sends.
    rig.instrument.clearReceived();

    press (buttonWithId (dialog, WriteSnd::writeId));

    // Only the name goes at once, for slot 4098 on channel 3. The fetch waits for the 200 ms
    // timer, so transfer mode is still off.
    EXPECT_EQ (rig.receivedBytes(), (std::vector<Bytes> { nameMessage (0x02, 4098, 3, "My Pad") }));
    EXPECT_EQ (dialog.getTimerInterval(), 200);
    EXPECT_FALSE (controller.transferMode);

    dialog.timerCallback();   // the 200 ms are over

    ASSERT_NE (dialog.progressPanel, nullptr);
    EXPECT_TRUE (controller.transferMode);
    EXPECT_EQ (dialog.progressPanel->getBounds(), juce::Rectangle<int> (79, 340, 300, 50));
    EXPECT_EQ (dialog.progressPanel->statusLabel->getBounds(), juce::Rectangle<int> (0, 26, 300, 24));
    EXPECT_FALSE (dialog.progressPanel->startButton->isVisible());

    // Once the dialog is gone, received[1], the message after the name, must match these bytes
    // exactly.
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.writeDialog == nullptr; }, 5000));

    const auto received = rig.receivedBytes();
    ASSERT_GE (received.size(), 2u);
    EXPECT_EQ (received[1], (Bytes { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x02, 0x20, 0xF7 }));
    // The slot holds the 20-character name followed by the edited bytes.
    EXPECT_EQ (bytesIn (programStore().copySlot (4098)), stored ("My Pad", edited));
    EXPECT_FALSE (content.writeDialogOpen);
    EXPECT_FALSE (controller.transferMode);
    EXPECT_FALSE (controller.objects.fifo->checkMode);
}

TEST_F (WriteDialogTest, WritingASetupGoesMultiAndSelectsAndSendsItOnTheUserList)
{
    // The setup page exists, parked; a mode change here would mute the
    // instrument's replies for two seconds.
    content.showPanel (EditorCode::setupPage, true, setup, 0, 1);
    content.showPanel (EditorCode::mixerPage, true, 0, 0, 0);
    controller.playingMode = 1;
    const auto whole = setupWithZones ("New Split", { { 2, 0, 59, 1 }, { 2, 60, 127, 2 } });
    // The instrument's edit buffer gets the setup without its first 20 bytes, the same name field
    // that stored puts back in front.
    const juce::MemoryBlock body (whole.begin() + 20, whole.getSize() - 20);
    rig.instrument.setObjectInEdit (ObjectTypeCode::setup, body);

    auto& dialog = open (setup);
    // The proposed number is read rather than fixed, and is only required to be at least 4096.
    const int number = dialog.display->number;
    ASSERT_GE (number, 4096);
    rename (dialog, "New Split");
    rig.instrument.clearReceived();

    press (buttonWithId (dialog, WriteSnd::writeId));
    EXPECT_EQ (rig.receivedBytes(), (std::vector<Bytes> { nameMessage (0x0B, number, 0, "New Split") }));
    dialog.timerCallback();
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.writeDialog == nullptr; }, 5000));

    // Writing a setup moves playingMode from 1 to 2, turns on the second bank button, and lists
    // the new slot on the setup page.
    EXPECT_EQ (controller.playingMode, 2);
    EXPECT_EQ (bytesIn (controller.objects.setupBank->bankStore.copySlot (number)), stored ("New Split", body));

    auto& page = *content.setupPage;
    EXPECT_TRUE (page.bankButtons[1]->isOn());
    EXPECT_TRUE (page.setupList->rows.contains (number));
    EXPECT_EQ (page.setupList->selectedRow, -1);   // listed again after the selection

    // Parameters 2312 and 2313 end up with the number's high and low seven-bit parts (4098 gives
    // 32 and 2), pumped for up to 2 seconds.
    EXPECT_TRUE (pumpMessagesUntil ([&] { return controller.paramValue[2312] == number / 128
                                                 && controller.paramValue[2313] == number % 128; }, 2000));
}

// Whatever kept the object from coming, nothing was written: the message stays
// with an OK under it until the user takes it away, with OK or with CANCEL.
TEST_F (WriteDialogTest, AFetchThatStoresNothingLeavesItsMessageAndAnOkUntilTheUserClosesTheDialog)
{
    // silent marks the case whose panel time-out is fired by hand; closedBy selects CANCEL for the
    // first case and the panel's OK for the others.
    struct Case { const char* what; std::function<void (SimulatedInstrument&)> arrange; bool silent; const char* status; int closedBy; };
    const Case cases[]
    {
        // First, while the instrument has nothing in edit that a name could store.
        { "no such object",      [] (SimulatedInstrument&) {},                       false, "ID#: 4098", WriteSnd::cancelId },
        { "a silent instrument", [] (SimulatedInstrument& i) { i.setSilent (true); }, true,  "No answer  ID#: 4098", 0 },
        { "a reply cut short",   [] (SimulatedInstrument& i) { i.setObjectAnswers (SimulatedInstrument::ObjectAnswers::cutShort); },
                                 false, "Bad reply  ID#: 4098", 0 },
    };

    for (const auto& c : cases)
    {
        SimulatedInstrument& instrument = rig.instrument;
        // Reset at the start of each pass, since the rig and its instrument are shared by every
        // case of the loop.
        instrument.setSilent (false);
        instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::proper);

        if (juce::String (c.what) != "no such object")
            instrument.setObjectInEdit (ObjectTypeCode::program, objectBytes (300, 1));

        c.arrange (instrument);
        auto& dialog = open (program, 0);
        press (buttonWithId (dialog, WriteSnd::writeId));
        // Ends the 200 ms wait by hand, so the fetch starts at once.
        dialog.timerCallback();

        auto& panel = *dialog.progressPanel;
        EXPECT_FALSE (panel.cancelButton->isVisible()) << c.what << ": nothing to take away while the fetch runs";

        if (c.silent)
            panel.timerCallback();   // its reply time-out

        EXPECT_TRUE (pumpMessagesUntil ([this] { return ! controller.transferMode; }, 5000)) << c.what;

        // Nothing more is on its way: every answer has come and the mailbox's notice is out.
        ASSERT_TRUE (settleTraffic (rig.instrument, *controller.ports)) << c.what;
        controller.objects.fifo->dispatchPendingMessages();

        // The dialog object must survive the failed fetch, compared by address.
        ASSERT_EQ (content.writeDialog.get(), &dialog) << c.what;
        EXPECT_TRUE (panel.statusLabel->getText().contains (c.status)) << c.what << ": " << panel.statusLabel->getText();
        EXPECT_TRUE (programStore().copySlot (4098).isEmpty()) << c.what;
        EXPECT_FALSE (dialog.isTimerRunning()) << c.what << ": nothing closes the dialog by itself";
        EXPECT_FALSE (panel.isTimerRunning()) << c.what;

        // OK under the message, whole inside the panel, clear of the status line.
        auto& ok = *panel.cancelButton;
        EXPECT_TRUE (ok.isVisible()) << c.what;
        EXPECT_EQ (ok.caption, "OK") << c.what;
        EXPECT_TRUE (panel.getLocalBounds().contains (ok.getBounds())) << c.what;
        EXPECT_FALSE (ok.getBounds().intersects (panel.statusLabel->getBounds())) << c.what;
        EXPECT_TRUE (dialog.getLocalBounds().contains (panel.getBounds())) << c.what;

        // Either press must close the dialog once its report is delivered.
        if (c.closedBy == WriteSnd::cancelId)
            press (buttonWithId (dialog, WriteSnd::cancelId));
        else
            press (ok);

        deliverReport();
        EXPECT_EQ (content.writeDialog, nullptr) << c.what;
        EXPECT_FALSE (content.writeDialogOpen) << c.what;
    }
}

TEST_F (WriteDialogTest, AFetchNobodyAnswersKeepsTheDialogAndTheBankAsTheyWereAndWriteTriesAgain)
{
    std::vector<std::vector<juce::uint8>> slotsBefore;

    // Snapshots slots 4096 to 4099, the fixture's two programs and the two after them, to show the
    // failed fetch changed none.
    for (int slot = 4096; slot <= 4099; ++slot)
        slotsBefore.push_back (bytesIn (programStore().copySlot (slot)));

    rig.instrument.setSilent (true);
    auto& dialog = open (program, 0);
    press (buttonWithId (dialog, WriteSnd::writeId));
    dialog.timerCallback();
    dialog.progressPanel->timerCallback();   // its reply time-out
    controller.objects.fifo->dispatchPendingMessages();

    // Whatever else the editor goes through meanwhile, the message waits for the user.
    ASSERT_TRUE (pumpMessagesPostedSoFar (5000));
    deliverReport();

    ASSERT_EQ (content.writeDialog.get(), &dialog);
    EXPECT_TRUE (content.writeDialogOpen);
    EXPECT_TRUE (dialog.isVisible());
    EXPECT_TRUE (dialog.progressPanel->statusLabel->getText().contains ("No answer  ID#: 4098"));
    EXPECT_TRUE (dialog.progressPanel->cancelButton->isVisible());
    EXPECT_FALSE (controller.transferMode);
    EXPECT_FALSE (controller.objects.fifo->checkMode);

    for (int slot = 4096; slot <= 4099; ++slot)
        EXPECT_EQ (bytesIn (programStore().copySlot (slot)), slotsBefore[(size_t) (slot - 4096)]) << slot;

    // Once the instrument answers, WRITE in the same dialog stores the program and closes it.
    rig.instrument.setSilent (false);
    rig.instrument.setObjectInEdit (ObjectTypeCode::program, objectBytes (300, 1));
    rig.instrument.clearReceived();
    // WRITE is pressed again in the same dialog, with OK still showing, and sends a fresh name
    // message for 4098 with the unchanged name.
    press (buttonWithId (dialog, WriteSnd::writeId));
    EXPECT_EQ (rig.receivedBytes(), (std::vector<Bytes> { nameMessage (0x02, 4098, 0, "Warm Pad") }));
    dialog.timerCallback();
    EXPECT_FALSE (dialog.progressPanel->cancelButton->isVisible()) << "the new fetch has nothing to take away yet";
    ASSERT_TRUE (pumpMessagesUntil ([this] { return content.writeDialog == nullptr; }, 5000));
    EXPECT_EQ (bytesIn (programStore().copySlot (4098)), stored ("Warm Pad", objectBytes (300, 1)));
}

TEST_F (WriteDialogTest, ProgramDataGoesToTheChannelAsThreeDumpsAndNothingIsFetched)
{
    TestProgram labelled;
    labelled.name = "Dumped";
    labelled.labels = { { 7, "Drive" }, { 9, "Resonance" } };
    labelled.table = { { 1, 2, 3, 4 }, { 5, 6, 7, 8 }, { 9, 10, 11, 12 } };
    loadUserPrograms ({ { 4096, userProgram ("Warm Pad") }, { 4100, programObject (labelled) } });

    // Opened in program-data mode on channel 5; selecting 4100 makes the dumps come from that
    // slot.
    auto& dialog = open (program, 5, 4100, programData);
    dialog.grid->selectId (4100, true);
    dialog.grid->dispatchPendingMessages();
    rig.instrument.clearReceived();

    press (buttonWithId (dialog, WriteSnd::writeId));

    const auto dumps = objectDumps (rig.receivedBytes());
    const auto expected = ProgramDumps::ofSlot (programStore(), 4100);
    ASSERT_EQ (dumps.size(), 3u);
    // Three messages in all: the dumps, with no name message and no fetch.
    ASSERT_EQ (rig.receivedBytes().size(), 3u);

    for (size_t i = 0; i < 3; ++i)
    {
        EXPECT_EQ (dumps[i].target, 5);
        EXPECT_EQ (dumps[i].part, expected[i].part);
        EXPECT_EQ (dumps[i].mode, expected[i].mode);
        EXPECT_EQ (dumps[i].data, bytesIn (expected[i].data));
    }

    // Parts come as 4, 5, 0 with modes 3, 3, 1. The first two start with a length header equal to
    // the rest of their data (34 and 16 bytes); the last is 153 bytes.
    EXPECT_EQ ((std::vector<int> { dumps[0].part, dumps[1].part, dumps[2].part }), (std::vector<int> { 4, 5, 0 }));
    EXPECT_EQ ((std::vector<int> { dumps[0].mode, dumps[1].mode, dumps[2].mode }), (std::vector<int> { 3, 3, 1 }));
    EXPECT_EQ (lengthHeaderOf (dumps[0].data), dumps[0].data.size() - 4);
    EXPECT_EQ (lengthHeaderOf (dumps[0].data), 34u);
    EXPECT_EQ (lengthHeaderOf (dumps[1].data), dumps[1].data.size() - 4);
    EXPECT_EQ (lengthHeaderOf (dumps[1].data), 16u);
    EXPECT_EQ (dumps[2].data.size(), 153u);

    // No timer and no progress panel, since nothing is fetched; the dialog stays open.
    EXPECT_FALSE (dialog.isTimerRunning());
    EXPECT_EQ (dialog.progressPanel, nullptr);
    EXPECT_EQ (content.writeDialog.get(), &dialog);

    // A setup has no program data to send.
    content.showWriteDialog (false, program, 0, 0, 0);
    rig.instrument.clearReceived();
    // A setup dialog in program-data mode sends nothing on WRITE.
    press (buttonWithId (open (setup, 0, 0, programData), WriteSnd::writeId));
    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (WriteDialogTest, RepliesArrivingAfterTheDialogWentReachNothingOfIt)
{
    rig.instrument.setObjectInEdit (ObjectTypeCode::program, objectBytes (3000, 4));
    auto& dialog = open (program);
    // The instrument delays its answers, so CANCEL lands while the fetch is still pending.
    rig.instrument.setLateBy (150);
    press (buttonWithId (dialog, WriteSnd::writeId));
    dialog.timerCallback();

    press (buttonWithId (dialog, WriteSnd::cancelId));
    deliverReport();

    ASSERT_EQ (content.writeDialog, nullptr);
    EXPECT_FALSE (controller.transferMode);
    EXPECT_FALSE (controller.objects.fifo->checkMode);

    // The info reply comes in, and the mailbox's notice of it goes out.
    ASSERT_TRUE (settleTraffic (rig.instrument, *controller.ports));
    controller.objects.fifo->dispatchPendingMessages();

    // Only the info request for 4098 went out, and slot 4098 stays empty once the late reply has
    // settled.
    EXPECT_EQ (objectRequests (rig), (std::vector<ObjectRequest> { infoRequest (ObjectTypeCode::program, 4098) }));
    EXPECT_TRUE (programStore().copySlot (4098).isEmpty());
}
