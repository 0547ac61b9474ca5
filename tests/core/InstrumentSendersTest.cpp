/*
 * Drives the controller's outgoing sends through a ControllerRig and compares the bytes the
 * simulated instrument receives with hand-built expectations. Each test covers one send: object
 * requests, name messages, control and select sequences, raw sysex, or packed object dumps,
 * including calls that send nothing and values out of range. The last test checks the timestamps
 * and that nothing goes out once the output device is closed.
 */
#include <gtest/gtest.h>

#include "core/ControlSequence.h"
#include "objects/ObjectSysexPacking.h"
#include "support/ControllerRig.h"
#include "support/SequenceMessages.h"

namespace
{
    using Bytes = std::vector<int>;
    using Messages = std::vector<Bytes>;

    // Builds the expected name message: the five-byte header, the four head bytes given, three
    // fixed bytes, the sixteen codes and a fixed tail ending in F7. The caller pads or cuts the
    // codes to sixteen.
    Bytes nameMessage (std::initializer_list<int> head, const std::string& sixteenCodes)
    {
        Bytes bytes { 0xF0, 0x07, 0x46, 0x01, 0x00 };
        bytes.insert (bytes.end(), head);
        bytes.insert (bytes.end(), { 0x00, 0x00, 0x11 });

        for (unsigned char c : sixteenCodes)
            bytes.push_back (c);

        bytes.insert (bytes.end(), { 0x00, 0x00, 0xF7 });
        return bytes;
    }

    // Byte 0 is the status and is skipped; after it, the only byte at or above 0x80 allowed is the
    // closing F7 of a message that starts with F0.
    bool everyDataByteIsBelow0x80 (const Messages& messages)
    {
        for (const auto& message : messages)
            for (size_t i = 1; i < message.size(); ++i)
                if (message[i] >= 0x80 && ! (message[0] == 0xF0 && i == message.size() - 1 && message[i] == 0xF7))
                    return false;

        return true;
    }
}

TEST (InstrumentSenders, ObjectInfoRequestsAreSentForProgramsAndSetupsOnly)
{
    ControllerRig rig;
    auto& controller = *rig.controller;
    rig.instrument.setObjectAnswers (SimulatedInstrument::ObjectAnswers::none);   // the mailbox stays as the requests left it

    // Only the type 2 and 11 calls with a positive id send anything; type 3, id 0 and id -4 give
    // no message, so six calls yield three messages.
    controller.requestObject (2, 300);
    controller.requestObject (11, 5);
    controller.requestObject (2, 20000);
    controller.requestObject (3, 300);
    controller.requestObject (2, 0);
    controller.requestObject (11, -4);

    // Ids go out low 7 bits first: 300 is 0x2C + 0x02 * 128, and 20000 keeps only its low 14 bits,
    // 0x20 + 0x1C * 128 = 3616, though the mailbox below keeps 20000.
    EXPECT_EQ (rig.receivedBytes(), (Messages {
        { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x2C, 0x02, 0xF7 },
        { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x20, 0x00, 0x1B, 0x01, 0x05, 0x00, 0xF7 },
        { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x20, 0x00, 0x0A, 0x01, 0x20, 0x1C, 0xF7 } }));

    // The mailbox waits for the last object asked for; the refused calls left it alone.
    const auto& mailbox = *controller.objects.fifo;
    EXPECT_TRUE (mailbox.checkMode);
    EXPECT_EQ (mailbox.transferState, 787);
    EXPECT_EQ (mailbox.objectType, 138);
    EXPECT_EQ (std::vector<int> ({ mailbox.firstId, mailbox.currentId, mailbox.lastId }), std::vector<int> (3, 20000));
    EXPECT_EQ (mailbox.chunkOffset, 0);
    EXPECT_EQ (mailbox.getStatus(), 0);
}

TEST (InstrumentSenders, NameMessagesCarrySixteenSevenBitCharacterCodes)
{
    ControllerRig rig;
    auto& controller = *rig.controller;

    // Ids go out high 7 bits first here: 300 gives 0x02 then 0x2C, and 40000 gives 0x38 and 0x40
    // (312 * 128 + 64, with 312 cut to its low 7 bits). The 200 after it likewise goes out as
    // 0x48, and id 0 sends nothing.
    controller.sendNameMessage (2, 300, 4, "Pad");
    controller.sendNameMessage (11, 7, 0, "Twenty characters!!!");
    // U+0085 and U+00E9 fall outside 7 bits and become spaces, while control code 31 passes
    // through. Short names are padded with spaces, and long ones are cut after sixteen characters.
    controller.sendNameMessage (2, 1, 3, juce::String (L"A\u0085B\u00E9C") + juce::String::charToString (31));
    controller.sendNameMessage (2, 40000, 200, "X");
    controller.sendNameMessage (2, 0, 4, "never");

    EXPECT_EQ (rig.receivedBytes(), (Messages {
        nameMessage ({ 0x02, 0x02, 0x2C, 0x04 }, "Pad             "),
        nameMessage ({ 0x0B, 0x00, 0x07, 0x00 }, "Twenty character"),
        nameMessage ({ 0x02, 0x00, 0x01, 0x03 }, "A B C\x1F          "),
        nameMessage ({ 0x02, 0x38, 0x40, 0x48 }, "X               ") }));
}

TEST (InstrumentSenders, ControlSequencesCarryTheAddressAndTheOffsetValue)
{
    // Each triple is channel, controller number and value. Controllers 110 to 114 carry the five
    // fields as given, while 118 and 119 carry the high and low halves of the value offset by
    // 8192, so 100 becomes 8292 = 64 * 128 + 100.
    EXPECT_EQ (buildControlSequence (3, 1, 0, 5, 0, 2, 100),
               (ControlSequenceTriples { 3, 110, 1, 3, 111, 0, 3, 112, 5, 3, 113, 0, 3, 114, 2, 3, 118, 64, 3, 119, 100 }));

    ControllerRig rig;
    auto& controller = *rig.controller;

    controller.sendControlSequence (0, 1, 3, 0, 5, 0, 2, 100);
    controller.sendControlSequence (0, 12, 0, 0, 0, 0, 11, 2);
    // The channel is held to 15, so 15 and 20 both go out on 0xBF; 8191 and -8192, the ends of the
    // range, become 127,127 and 0,0 after the offset.
    controller.sendControlSequence (0, 1, 15, 0, 0, 0, 0, 8191);
    controller.sendControlSequence (0, 1, 20, 0, 0, 0, 0, -8192);
    controller.sendControlSequence (6, 1, 2, 0, 1, 0, 19, 5);
    controller.sendControlSequence (0, 1, 2, 0, 1, 0, 19, 5);
    controller.sendSelectSequence (4, 1, 9);
    controller.sendControlSequence (0, 200, 1, 0, 0, 0, 0, -9000);

    Messages expected;

    for (auto sequence : { sequenceOn (0xB3, { 1, 0, 5, 0, 2, 64, 100 }),
                           sequenceOn (0xB0, { 12, 0, 0, 0, 11, 64, 2 }),
                           sequenceOn (0xBF, { 1, 0, 0, 0, 0, 127, 127 }),
                           sequenceOn (0xBF, { 1, 0, 0, 0, 0, 0, 0 }),
                           sequenceOn (0xB2, { 1, 0, 1, 0, 19, 63, 123 }),
                           sequenceOn (0xB2, { 1, 0, 1, 0, 19, 64, 5 }),
                           sequenceOn (0xB4, { 1, 0, 0, 0, 1, 64, 9 }),
                           // 200 and the negative halves of -808 go out as their low 7 bits.
                           sequenceOn (0xB1, { 0x48, 0, 0, 0, 0, 0x7A, 0x58 }) })
        expected.insert (expected.end(), sequence.begin(), sequence.end());

    EXPECT_EQ (rig.receivedBytes(), expected);
}

TEST (InstrumentSenders, RawSysexTakesTheHeaderEndsAtItsFirstF7AndKeepsEveryByteBelow0x80)
{
    ControllerRig rig;
    auto& controller = *rig.controller;

    // The first four bytes of each buffer are replaced by the controller's five-byte header. In
    // the full buffer 0x85 goes out masked to 0x05 and the 0x33 after the first F7 is dropped. The
    // unterminated one goes out without an F7, and a buffer of only four bytes sends nothing.
    const juce::uint8 full[] { 9, 9, 9, 9, 0x02, 0x00, 0x85, 0xF7, 0x33 };
    const juce::uint8 unterminated[] { 0, 0, 0, 0, 0x5A, 0x01 };
    const juce::uint8 tooShort[] { 0, 0, 0, 0 };
    controller.sendInstrumentSysex (full, (int) sizeof (full));
    controller.sendInstrumentSysex (unterminated, (int) sizeof (unterminated));
    controller.sendInstrumentSysex (tooShort, (int) sizeof (tooShort));

    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x02, 0x00, 0x05, 0xF7 },
                                                { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x5A, 0x01 } }));
}

TEST (InstrumentSenders, ObjectDumpsGoOutWithTheHeaderAndThePackedObject)
{
    ControllerRig rig;
    juce::MemoryBlock payload;
    // The packed object goes out through the raw-sysex path, checked byte for byte after the
    // header up to the closing F7.
    buildObjectSysex (2, 4, juce::MemoryBlock ("abc", 3), 3, payload);
    rig.controller->sendInstrumentSysex (static_cast<const juce::uint8*> (payload.getData()), (int) payload.getSize());

    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x02, 0x00, 0x00, 0x02, 0x04, 0x00, 0x03,
                                                  0x61, 0x44, 0x0D, 0x03, 0xF7 } }));
}

TEST (InstrumentSenders, EveryMessageGoesOutAtTheClockTimeAndNothingWithoutAnOutput)
{
    ControllerRig rig;
    auto& controller = *rig.controller;
    const auto sendEveryKind = [&]
    {
        const juce::uint8 raw[] { 0, 0, 0, 0, 0x11, 0x01, 0x02, 0xF7 };
        controller.sendInstrumentSysex (raw, (int) sizeof (raw));
        controller.sendNameMessage (2, 1, 0, "A");
        controller.requestObject (2, 1);
        controller.sendControlSequence (0, 1, 0, 0, 0, 0, 0, 1);
        controller.sendSelectSequence (0, 0, 1);
        controller.ports->sendProgramSelect (0, 1);
        controller.ports->sendSysexPayload (juce::MemoryBlock (raw + 4, 3));
    };

    // Each message is stamped with the rig clock's time after this 500 ms advance, which the test
    // expects to be 1500 ms.
    rig.clock.advance (500);
    sendEveryKind();

    const auto received = rig.instrument.received();
    EXPECT_EQ (received.size(), 19u);

    for (const auto& message : received)
        EXPECT_EQ (message.millisecond, 1500.0);

    EXPECT_TRUE (everyDataByteIsBelow0x80 (rig.receivedBytes()));

    // With the output device closed, the same seven calls must leave the received list empty;
    // clearReceived drops the first round's messages beforehand.
    rig.controller->ports->closeDevice (false, rig.controller->ports->outputIndex);
    rig.instrument.clearReceived();
    sendEveryKind();

    EXPECT_TRUE (rig.instrument.received().empty());
}
