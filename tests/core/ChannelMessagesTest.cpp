/*
 * Checks the bytes the controller sends the instrument for notes, the modulation wheel and pitch
 * bend, which of them are also copied to the host, and how long the host-bound copies are kept.
 */
#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"

namespace
{
    using Messages = InstrumentInputRig::Messages;

    class ChannelMessagesTest : public ::testing::Test
    {
    protected:
        Messages forHost() { return rig.forHost(); }

        InstrumentInputRig rig;
        MidiCntrState& controller = rig.state();
    };
}

TEST_F (ChannelMessagesTest, NotesGoOutOnTheirChannelWithinRange)
{
    controller.sendNoteOn (0, 60, 200);
    controller.sendNoteOn (16, 60, 200);
    controller.sendNoteOn (17, 60, 100);
    controller.sendNoteOn (-1, 60, 100);
    controller.sendNoteOn (1, 128, 100);
    controller.sendNoteOn (1, 60, 300);
    controller.sendNoteOff (3, 64);
    controller.sendNoteOff (1, -2);

    // The expected list is complete, so the calls with channel 17 or -1, note 128 or note -2 must
    // send nothing at all.
    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0x90, 0x3C, 0x7F }, { 0x9F, 0x3C, 0x7F }, { 0x90, 0x3C, 0x2C },
                                                { 0x82, 0x40, 0x00 } }));
}

TEST_F (ChannelMessagesTest, WheelsGoToTheInstrumentAndOnRequestToTheHost)
{
    // The last argument asks for a host copy; with false the instrument still gets the message.
    controller.sendModWheel (2, 100, false);
    EXPECT_TRUE (forHost().empty());

    controller.sendModWheel (2, 100, true);
    controller.sendModWheel (2, 200, true);
    // 8192 is split into seven-bit halves: low 0, high 64 (0x40).
    controller.sendPitchBend (1, 8192, true);

    EXPECT_EQ (rig.receivedBytes(), (Messages { { 0xB1, 0x01, 0x64 }, { 0xB1, 0x01, 0x64 }, { 0xB1, 0x01, 0x48 },
                                                { 0xE0, 0x00, 0x40 } }));
    EXPECT_EQ (forHost(), (Messages { { 0xB1, 0x01, 0x64 }, { 0xE0, 0x00, 0x40 } }));
}

TEST_F (ChannelMessagesTest, WithNoOutputTheHostStillGetsItsCopy)
{
    // With the output closed the instrument receives nothing, yet the host-bound copy is still
    // kept.
    controller.ports->closeDevice (false, controller.ports->outputIndex);
    controller.sendPitchBend (1, 100, true);
    controller.sendNoteOn (1, 60, 100);

    EXPECT_TRUE (rig.receivedBytes().empty());
    EXPECT_EQ (forHost(), (Messages { { 0xE0, 100, 0 } }));
}

TEST_F (ChannelMessagesTest, TheHostBoundBufferKeepsOnlyTheLast500Milliseconds)
{
    // Values are injected at 0, 400 and 600 ms; by the read the first is 600 ms old and dropped,
    // the second only 200 ms.
    controller.injectModWheelToHost (1, 10);
    rig.clock.advance (400);
    controller.injectModWheelToHost (1, 20);
    rig.clock.advance (200);
    controller.injectModWheelToHost (1, 30);

    EXPECT_EQ (forHost(), (Messages { { 0xB0, 1, 20 }, { 0xB0, 1, 30 } }));
}
