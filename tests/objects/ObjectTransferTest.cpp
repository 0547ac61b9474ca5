/*
 * Drives the receiving of objects from a SimulatedInstrument through the ProgBar transfer panel
 * and the controller's FIFO_Class mailbox. startRange has the panel check its From and To fields
 * before the loop starts. For each ID the loop sends an info request, then chunk requests of at
 * most 2048 bytes, and stores the slot as a 20-character name plus the object only when the last
 * chunk arrives. Refusals, bad or stray replies and time-outs move on to the next ID or end the
 * range. The end clears checkMode, sets transferEnded and clicks cancel with ID 999.
 */
#include <gtest/gtest.h>

#include "objects/ObjectTypeCode.h"
#include "support/MessagePump.h"
#include "support/TransferRig.h"

namespace
{
    constexpr int program = ObjectTypeCode::program;

    // A slot's bytes: the name padded to 20 characters, then the object.
    std::vector<juce::uint8> named (const juce::String& name, const juce::MemoryBlock& object)
    {
        // The name is padded with blanks and only 20 bytes of it are appended, so the name part of
        // a slot is always 20 bytes.
        juce::MemoryBlock slot;
        slot.append (name.paddedRight (' ', 20).toRawUTF8(), 20);
        slot.append (object.getData(), object.getSize());
        return bytesIn (slot);
    }

    class ObjectTransferTest : public ::testing::Test
    {
    protected:
        // The recorder catches every click on the cancel button, including the one a finished
        // range sends.
        void SetUp() override
        {
            controller.transferMode = true;
            panel->cancelButton->addListener (&cancel);
        }

        BankStore& store (int type = program) { return *controller.objects.storeForType (type); }
        std::vector<juce::uint8> slot (int id) { return bytesIn (store().copySlot (id)); }

        // setText with false sends no change message, so the fields hold the text quietly until
        // startTransfer reads them.
        void startRange (int type, const juce::String& from, const juce::String& to)
        {
            panel->setMode (type, TransferDirection::receive, 0);
            panel->fromEditor->setText (from, false);
            panel->toEditor->setText (to, false);
            panel->startTransfer();
        }

        // checkMode stays true while the loop waits for replies. The wait gives up after 5000 ms
        // and then returns false.
        bool waitForTheEnd() { return pumpMessagesUntil ([this] { return ! mailbox.checkMode; }, 5000); }

        // Hands a reply to the loop as the mailbox would.
        void reply (const juce::MidiMessage& message) { panel->handleObjectReply (asMailboxMessage (message)); }

        ControllerRig rig;
        MidiCntrState& controller = *rig.controller;
        FIFO_Class& mailbox = *controller.objects.fifo;
        std::unique_ptr<ProgBar> panel = std::make_unique<ProgBar> (&controller, 1028, 730);
        ButtonRecorder cancel;
    };
}

TEST_F (ObjectTransferTest, ARangeIsReceivedIntoTheStoreAndEndsByPressingCancel)
{
    // Sizes of 300 + id % 7 stay below 2048, so each object comes in one chunk after its info
    // request.
    for (int id = 4096; id <= 4100; ++id)
        rig.instrument.holdObject (program, id, "Prog " + juce::String (id), objectBytes (300 + id % 7, id));

    rig.instrument.clearReceived();
    startRange (program, "4096", "4100");
    ASSERT_TRUE (waitForTheEnd());

    std::vector<ObjectRequest> expected;

    for (int id = 4096; id <= 4100; ++id)
    {
        expected.push_back (infoRequest (program, id));
        expected.push_back (chunkRequest (program, id, 0, 300 + id % 7));
        EXPECT_EQ (slot (id), named ("Prog " + juce::String (id), objectBytes (300 + id % 7, id))) << id;
    }

    // The requests go ID by ID: an info request, then one chunk request from offset 0 for the
    // whole size.
    EXPECT_EQ (objectRequests (rig), expected);
    EXPECT_EQ (mailbox.getStatus(), MailboxStatus::transferEnded);
    EXPECT_EQ (mailbox.currentId, 0);
    // A finished range clicks cancel with ID 999 and stops the panel's timer.
    EXPECT_EQ (cancel.ids, std::vector<int> { 999 });
    EXPECT_FALSE (panel->isTimerRunning());
}

TEST_F (ObjectTransferTest, AnObjectLargerThanAChunkIsAskedForInPiecesAndStoredOnceWhole)
{
    const auto object = objectBytes (5000, 3);
    const auto before = slot (4096);
    startRange (program, "4096", "4096");
    // Cleared after startRange, so the first info request is not among the requests checked below.
    rig.instrument.clearReceived();

    reply (SimulatedInstrument::objectInfoReply (program, 4096, 5000, "Big"));

    for (int offset : { 0, 2048 })
    {
        // 5000 bytes come as 2048 + 2048 + 904, and the slot keeps its old bytes until the last
        // piece arrives.
        reply (SimulatedInstrument::dataChunkReply (program, 4096, offset, copyBytes (object, offset, 2048)));
        EXPECT_EQ (slot (4096), before) << "stored before the last chunk";
    }

    reply (SimulatedInstrument::dataChunkReply (program, 4096, 4096, copyBytes (object, 4096, 904)));

    EXPECT_EQ (objectRequests (rig), (std::vector<ObjectRequest> { chunkRequest (program, 4096, 0, 2048),
                                                                    chunkRequest (program, 4096, 2048, 2048),
                                                                    chunkRequest (program, 4096, 4096, 904) }));
    EXPECT_EQ (slot (4096), named ("Big", object));
    EXPECT_FALSE (mailbox.checkMode);
}

TEST_F (ObjectTransferTest, ARefusedIdIsEmptiedLocallyAndTheRangeGoesOn)
{
    // 50 object bytes plus a 20-byte name make 70.
    store().replaceSlot (4097, objectBytes (50, 4), "Held here           ", 20);
    ASSERT_EQ (store().copySlot (4097).getSize(), 70u);
    startRange (program, "4096", "4100");
    reply (SimulatedInstrument::objectInfoReply (program, 4096, 10, "A"));
    reply (SimulatedInstrument::dataChunkReply (program, 4096, 0, objectBytes (10, 1)));
    rig.instrument.clearReceived();

    // A not-found refusal for the ID being asked empties that local slot, and the loop asks for
    // the next ID.
    reply (SimulatedInstrument::nackReply (program, 4097, SimulatedInstrument::nackObjectNotFound));

    EXPECT_TRUE (store().copySlot (4097).isEmpty());
    EXPECT_EQ (panel->statusLabel->getText(), "Checking...  ID#: 4097");
    EXPECT_EQ (objectRequests (rig), std::vector<ObjectRequest> { infoRequest (program, 4098) });
    EXPECT_EQ (slot (4096), named ("A", objectBytes (10, 1)));
}

TEST_F (ObjectTransferTest, ARefusalThatDoesNotDenyTheObjectKeepsTheLocalOne)
{
    // Program 5 of the factory bank, refused halfway through for lack of memory.
    const auto factoryFive = slot (5);
    // The instrument's object is 3000 bytes, so the refusal comes on a chunk after the first. The
    // local slot, larger than one chunk, must come through unchanged.
    ASSERT_GT (factoryFive.size(), 2048u + 20u);
    rig.instrument.holdObject (program, 5, "Instrument's own", objectBytes (3000, 9));
    rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::refuseLaterChunks);
    startRange (program, "5", "5");
    ASSERT_TRUE (waitForTheEnd());

    EXPECT_EQ (slot (5), factoryFive);
    EXPECT_EQ (panel->statusLabel->getText(), "Refused  ID#: 5");

    // A refusal that names another object: the range goes on, both slots stay.
    rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::none);
    const auto slotOf4096 = slot (4096), slotOf4097 = slot (4097);
    startRange (program, "4096", "4100");
    rig.instrument.clearReceived();
    // This not-found refusal names 4097 while 4096 is being asked. The status reports 4096 as
    // refused, the loop asks for 4097, and no slot is emptied.
    reply (SimulatedInstrument::nackReply (program, 4097, SimulatedInstrument::nackObjectNotFound));

    EXPECT_EQ (panel->statusLabel->getText(), "Refused  ID#: 4096");
    EXPECT_EQ (objectRequests (rig), std::vector<ObjectRequest> { infoRequest (program, 4097) });
    EXPECT_EQ (slot (4096), slotOf4096);
    EXPECT_EQ (slot (4097), slotOf4097);
}

TEST_F (ObjectTransferTest, FromAndToWithinTheTypesIdsStartTheRange)
{
    struct Case { int type; const char* from; const char* to; };

    // Accepted ranges: program From up to 8190 with To up to 8191, setup 12 to 20, and FX chain To
    // up to 8192.
    for (const auto& c : { Case { program, "1", "1" }, Case { program, "8190", "8191" },
                           Case { ObjectTypeCode::setup, "12", "20" }, Case { ObjectTypeCode::fxChain, "8191", "8192" } })
    {
        SCOPED_TRACE (juce::String (c.type) + " " + c.from + ".." + c.to);
        rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::none);
        startRange (c.type, c.from, c.to);

        const int first = juce::String (c.from).getIntValue(), last = juce::String (c.to).getIntValue();
        EXPECT_EQ (panel->fromId, first);
        EXPECT_EQ (panel->toId, last);
        EXPECT_FALSE (panel->fromEditor->isEnabled());
        EXPECT_EQ (mailbox.firstId, first);
        EXPECT_EQ (mailbox.lastId, last);
        EXPECT_EQ (mailbox.transferState, TransferState::receiveRange);
        EXPECT_TRUE (mailbox.checkMode);

        // Each case gets a new panel, so the fields disabled by the last start do not carry over.
        panel = std::make_unique<ProgBar> (&controller, 1028, 730);
    }
}

// Nothing starts from a number the user did not type: a field that holds no
// number, or one outside the IDs it may hold, is told with its range and
// keeps what it holds; the range starts once both hold numbers within theirs.
TEST_F (ObjectTransferTest, AnIdOutsideItsRangeIsToldAndNothingStarts)
{
    struct Case { int type; const char* from; const char* to; const char* told; };

    // Program From must lie in 1..8190 and To in From..8191; FX chain From must lie in 1..8191 and
    // To in From..8192. Empty or non-numeric text is told the same message as an out-of-range
    // number.
    for (const auto& c : { Case { program, "", "4100", "From ID# must be a number from 1 to 8190" },
                           Case { program, "0", "4100", "From ID# must be a number from 1 to 8190" },
                           Case { program, "8191", "8191", "From ID# must be a number from 1 to 8190" },
                           Case { program, "abc", "1", "From ID# must be a number from 1 to 8190" },
                           Case { program, "4096", "", "To ID# must be a number from 4096 to 8191" },
                           Case { program, "4096", "8192", "To ID# must be a number from 4096 to 8191" },
                           Case { program, "4100", "4099", "To ID# must be a number from 4100 to 8191" },
                           Case { ObjectTypeCode::fxChain, "9000", "9999", "From ID# must be a number from 1 to 8191" },
                           Case { ObjectTypeCode::fxChain, "5", "9999", "To ID# must be a number from 5 to 8192" } })
    {
        SCOPED_TRACE (juce::String (c.type) + " \"" + c.from + "\" to \"" + c.to + "\"");
        rig.instrument.clearReceived();
        startRange (c.type, c.from, c.to);

        EXPECT_EQ (panel->statusLabel->getText(), juce::String (c.told));
        EXPECT_FALSE (mailbox.checkMode);
        EXPECT_TRUE (objectRequests (rig).empty());
        EXPECT_TRUE (panel->startButton->isVisible());
        EXPECT_TRUE (panel->fromEditor->isEnabled());
        // The fields keep the rejected text so the user can correct it.
        EXPECT_EQ (panel->fromEditor->getText(), juce::String (c.from));
        EXPECT_EQ (panel->toEditor->getText(), juce::String (c.to));

        panel = std::make_unique<ProgBar> (&controller, 1028, 730);
    }
}

// Typed or pasted, a letter or a sign never reaches an ID field, and a field
// takes no more digits than the largest ID has. A letter typed over the
// selected number leaves the field empty, and Return then starts nothing.
TEST_F (ObjectTransferTest, TheIdFieldsTakeDigitsOnly)
{
    panel->setMode (program, TransferDirection::receive, 0);
    auto& from = *panel->fromEditor;
    // With the number selected, the typed z removes it and is itself dropped, which leaves the
    // field empty.
    ASSERT_EQ (from.getHighlightedText(), "4096") << "the field opens with its number selected";

    from.keyPressed (juce::KeyPress ('z', {}, 'z'));
    EXPECT_EQ (from.getText(), "");

    rig.instrument.clearReceived();
    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_EQ (panel->statusLabel->getText(), "From ID# must be a number from 1 to 8190");
    EXPECT_FALSE (mailbox.checkMode);
    EXPECT_TRUE (objectRequests (rig).empty()) << "no receive of a range the user did not type";

    // The minus sign and the x are dropped, so only 4 and 1 remain.
    for (const auto typed : { "4", "-", "x", "1" })
        from.keyPressed (juce::KeyPress (typed[0], {}, (juce::juce_wchar) typed[0]));

    EXPECT_EQ (from.getText(), "41");

    auto& to = *panel->toEditor;
    to.selectAll();
    // Signs, letters and blanks are dropped from the pasted text, and the digits 5, 0, 0, 1, 2 are
    // cut to four.
    to.insertTextAtCaret ("+5a0 0b12");
    EXPECT_EQ (to.getText(), "5001") << "what is pasted keeps its digits, four at most";

    EXPECT_TRUE (panel->keyPressed (juce::KeyPress (juce::KeyPress::returnKey)));
    EXPECT_TRUE (mailbox.checkMode);
    EXPECT_EQ (mailbox.firstId, 41);
    EXPECT_EQ (mailbox.lastId, 5001);
    EXPECT_EQ (objectRequests (rig), std::vector<ObjectRequest> { infoRequest (program, 41) });
}

TEST_F (ObjectTransferTest, TheBarFillsInProportionAndFullyForASingleId)
{
    struct Case { int from, to, current, width; };

    // Width = 384 × (current − from) / (to − from), so 4098 within 4096..4100 gives 384 × 2 / 4 =
    // 192. A single ID, or To below From, fills the full 384.
    for (const auto& c : { Case { 4096, 4100, 4096, 0 }, Case { 4096, 4100, 4098, 192 },
                           Case { 4096, 4100, 4100, 384 }, Case { 4096, 4100, 4000, 1 },
                           Case { 5, 5, 5, 384 }, Case { 7, 5, 6, 384 } })
    {
        panel->fromId = c.from;
        panel->toId = c.to;
        mailbox.currentId = c.current;
        panel->showProgress();
        EXPECT_EQ (panel->barFill->getWidth(), c.width) << c.from << ".." << c.to << " at " << c.current;
    }
}

TEST_F (ObjectTransferTest, NamesKeepTheirBlanksAndControlBytesBecomeBlanks)
{
    startRange (program, "4096", "4096");
    // The name is padded with blanks to 20 characters.
    reply (SimulatedInstrument::objectInfoReply (program, 4096, 3000, "ElevenChars"));
    EXPECT_EQ (panel->objectName, "ElevenChars         ");

    // The control byte 5 becomes a blank, and the status line shows the cleaned name.
    reply (SimulatedInstrument::objectInfoReply (program, 4096, 3000, juce::String ("A") + juce::String::charToString (5) + "B"));
    EXPECT_EQ (panel->objectName, "A B                 ");
    EXPECT_TRUE (panel->statusLabel->getText().startsWith ("Receiving ID#: 4096 A B"));
}

TEST_F (ObjectTransferTest, StartSendsNothingInTransmitMode)
{
    panel->setMode (program, TransferDirection::transmit, 0);
    rig.instrument.clearReceived();

    // notifyListeners clicks Start. In transmit mode the panel only shows its title and sends no
    // request.
    panel->startButton->notifyListeners();

    EXPECT_EQ (panel->titleLabel->getText(), "Transmit Programs");
    EXPECT_TRUE (objectRequests (rig).empty());
    EXPECT_FALSE (mailbox.checkMode);
}

TEST_F (ObjectTransferTest, AnEmptyObjectMovesOnToTheNextId)
{
    startRange (program, "4096", "4097");
    rig.instrument.clearReceived();

    // A size of 0 gives nothing to fetch, so the loop asks for the next ID without sending a chunk
    // request.
    reply (SimulatedInstrument::objectInfoReply (program, 4096, 0, "Nothing"));

    EXPECT_EQ (objectRequests (rig), std::vector<ObjectRequest> { infoRequest (program, 4097) });
}

TEST_F (ObjectTransferTest, MalformedDataRepliesStoreNothingAndTheRangeGoesOn)
{
    struct Case { const char* what; juce::MidiMessage message; };
    const auto object = objectBytes (3000, 9);
    const auto chunk = copyBytes (object, 0, 2048);
    // Keeps only the first size bytes of a message.
    auto cut = [] (const juce::MidiMessage& m, int size) { return juce::MidiMessage (m.getRawData(), size); };
    const auto good = SimulatedInstrument::dataChunkReply (program, 4096, 0, chunk);

    // Each case spoils the first chunk of a 3000-byte object. The spoils are a cut head, packed
    // data shorter than stated, 2000 bytes where 2048 were asked, offset 1000 where 0 was asked,
    // and more data than the object holds.
    for (const auto& c : { Case { "shorter than its head", cut (good, 15) },
                           Case { "data shorter than stated", SimulatedInstrument::withPackedDataCut (good, 40) },
                           Case { "a length not asked for", SimulatedInstrument::dataChunkReply (program, 4096, 0, copyBytes (chunk, 0, 2000)) },
                           Case { "another offset", SimulatedInstrument::dataChunkReply (program, 4096, 1000, chunk) },
                           Case { "more than the object holds", SimulatedInstrument::dataChunkReply (program, 4096, 0, objectBytes (4000, 1)) } })
    {
        const auto before = slot (4096);
        startRange (program, "4096", "4097");
        reply (SimulatedInstrument::objectInfoReply (program, 4096, 3000, "X"));
        rig.instrument.clearReceived();

        reply (c.message);

        EXPECT_EQ (slot (4096), before) << c.what;
        EXPECT_EQ (panel->statusLabel->getText(), "Bad reply  ID#: 4096") << c.what;
        EXPECT_EQ (objectRequests (rig), std::vector<ObjectRequest> { infoRequest (program, 4097) }) << c.what;

        panel = std::make_unique<ProgBar> (&controller, 1028, 730);
    }
}

TEST_F (ObjectTransferTest, RepliesForAnotherObjectAreNotAnAnswer)
{
    startRange (program, "4096", "4097");
    reply (SimulatedInstrument::objectInfoReply (program, 4096, 100, "X"));
    rig.instrument.clearReceived();
    const auto before = slot (4096);

    // Each of these replies is ignored: a chunk for another ID, a chunk for another type, and an
    // info reply for another ID. Nothing is stored or requested, and the loop keeps waiting on
    // 4096 with its timer running.
    reply (SimulatedInstrument::dataChunkReply (program, 5000, 0, objectBytes (100, 1)));
    reply (SimulatedInstrument::dataChunkReply (ObjectTypeCode::setup, 4096, 0, objectBytes (100, 1)));
    reply (SimulatedInstrument::objectInfoReply (program, 4100, 100, "Y"));

    EXPECT_EQ (slot (4096), before);
    EXPECT_TRUE (objectRequests (rig).empty());
    EXPECT_EQ (mailbox.currentId, 4096);
    EXPECT_TRUE (panel->isTimerRunning());
}

TEST_F (ObjectTransferTest, AMisbehavingInstrumentChangesNoStoreAndTheRangeStillEnds)
{
    using Answers = SimulatedInstrument::ObjectAnswers;

    for (auto answers : { Answers::cutShort, Answers::missingData, Answers::garbage, Answers::none })
    {
        for (int id = 4096; id <= 4098; ++id)
            rig.instrument.holdObject (program, id, "Other", objectBytes (2500, id));

        rig.instrument.setObjectAnswers (answers);
        const auto before = slot (4097);
        cancel.ids.clear();

        startRange (program, "4096", "4098");
        // The short wait lets every answered step run. A request still unanswered after it is
        // timed out by hand below.
        pumpMessagesUntil ([this] { return ! mailbox.checkMode; }, 300);

        // What the loop still waits for after that goes unanswered.
        if (mailbox.checkMode)
            panel->timerCallback();

        // Whatever the instrument answers, the range ends with exactly one 999 click, and slot
        // 4097 keeps its bytes.
        EXPECT_FALSE (mailbox.checkMode) << (int) answers;
        EXPECT_EQ (cancel.ids, std::vector<int> { 999 }) << (int) answers;
        EXPECT_EQ (slot (4097), before) << (int) answers;

        panel = std::make_unique<ProgBar> (&controller, 1028, 730);
        panel->cancelButton->addListener (&cancel);
    }
}

TEST_F (ObjectTransferTest, AnUnansweredRequestEndsTheRangeAfterTheTimeOut)
{
    rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::none);
    startRange (program, "4096", "4100");

    // Longer than a full chunk (2048 bytes packed, about 2360 on the wire) takes at 31250 baud.
    const double largestChunkMs = 2360.0 * 10.0 / 31.25;
    EXPECT_TRUE (panel->isTimerRunning());
    EXPECT_GT (panel->getTimerInterval(), 2 * largestChunkMs);

    // Calling the timer stands for the time-out running out before any reply came.
    panel->timerCallback();

    EXPECT_EQ (panel->statusLabel->getText(), "No answer  ID#: 4096 - nothing received");
    EXPECT_EQ (panel->cancelButton->caption, "OK") << "nothing is left to cancel";
    EXPECT_TRUE (panel->unanswered);
    EXPECT_FALSE (mailbox.checkMode);
    EXPECT_EQ (mailbox.getStatus(), MailboxStatus::transferEnded);
    EXPECT_EQ (cancel.ids, std::vector<int> { 999 });
}

TEST_F (ObjectTransferTest, ARangeTheInstrumentStopsAnsweringTellsWhatCameBefore)
{
    rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::none);
    startRange (program, "4096", "4100");

    // Two IDs arrive in full before the silence, so the time-out message counts them.
    for (const int id : { 4096, 4097 })
    {
        reply (SimulatedInstrument::objectInfoReply (program, id, 100, "Came"));
        reply (SimulatedInstrument::dataChunkReply (program, id, 0, objectBytes (100, id)));
    }

    ASSERT_EQ (slot (4097), named ("Came", objectBytes (100, 4097)));
    panel->timerCallback();

    EXPECT_EQ (panel->statusLabel->getText(), "No answer  ID#: 4098 - 2 received before it");
    EXPECT_EQ (cancel.ids, std::vector<int> { 999 });
}

TEST_F (ObjectTransferTest, ASingleFetchStoresItsObjectAndEndsWithoutClosing)
{
    // A last argument of 1 opens the panel for a single fetch, with no Start button and no From
    // field.
    panel->setMode (0, 0, 1);
    EXPECT_FALSE (panel->startButton->isVisible());
    EXPECT_FALSE (panel->fromEditor->isVisible());

    rig.instrument.holdObject (program, 4200, "Fetched", objectBytes (700, 2));
    controller.requestObject (2, 4200);
    ASSERT_TRUE (waitForTheEnd());

    EXPECT_EQ (slot (4200), named ("Fetched", objectBytes (700, 2)));
    EXPECT_EQ (mailbox.getStatus(), MailboxStatus::transferEnded);
    // A completed single fetch fills the bar and, unlike a range, sends no cancel click.
    EXPECT_EQ (panel->barFill->getWidth(), 384);
    EXPECT_TRUE (cancel.ids.empty());

    // A refused single fetch ends through the end of its one-ID range.
    controller.requestObject (2, 4201);
    ASSERT_TRUE (waitForTheEnd());
    EXPECT_EQ (cancel.ids, std::vector<int> { 999 });
}

TEST_F (ObjectTransferTest, ASingleFetchFromASilentInstrumentEndsAfterTheTimeOut)
{
    rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::none);
    controller.requestObject (2, 4200);
    panel->setMode (0, 0, 1);

    // The request was sent before setMode, and the panel still runs the time-out for it.
    ASSERT_TRUE (panel->isTimerRunning()) << "the request went out before the panel opened";
    panel->timerCallback();

    EXPECT_FALSE (mailbox.checkMode);
    EXPECT_EQ (mailbox.getStatus(), MailboxStatus::transferEnded);
    // The time-out message of a single fetch names the ID without a count of received objects.
    EXPECT_EQ (panel->statusLabel->getText(), "No answer  ID#: 4200");
}

TEST_F (ObjectTransferTest, LateRepliesAfterTheTransferEndedChangeNothing)
{
    startRange (program, "4096", "4096");
    // The range ends by time-out before any reply comes.
    panel->timerCallback();
    const auto before = slot (4096);
    rig.instrument.clearReceived();

    reply (SimulatedInstrument::objectInfoReply (program, 4096, 100, "Late"));
    reply (SimulatedInstrument::dataChunkReply (program, 4096, 0, objectBytes (100, 1)));
    // An info reply, a chunk and a refusal arriving after the end store nothing and send no
    // request.
    reply (SimulatedInstrument::nackReply (program, 4096, 4));

    EXPECT_EQ (slot (4096), before);
    EXPECT_TRUE (objectRequests (rig).empty());
}

TEST_F (ObjectTransferTest, AReceivedProgramOutlivesTheInstanceInItsBankFile)
{
    rig.instrument.holdObject (program, 4100, "Kept", objectBytes (900, 5));
    startRange (program, "4100", "4100");
    ASSERT_TRUE (waitForTheEnd());

    // Once the panel and controller are gone, the bank file exists. A new MidiCntrState then reads
    // slot 4100 back from it.
    panel.reset();
    rig.controller.reset();
    EXPECT_TRUE (rig.home.pluginFile ("B_ProgramData.dat").existsAsFile());

    MidiCntrState next;
    EXPECT_EQ (bytesIn (next.objects.storeForType (program)->copySlot (4100)), named ("Kept", objectBytes (900, 5)));
}
