/*
 * Drives the controller inside an InstrumentInputRig and compares what the simulated instrument
 * receives with expected MIDI bytes. The fixture's sent helper clears the instrument before each
 * send, so each table case sees only its own output. The last test goes the other way: it feeds
 * controller changes in and checks the parameter row, the host queue and the editor's event queue.
 */
#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"
#include "support/SequenceMessages.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // Returns first with then appended; first is taken by value, so the caller's list is left as
    // it was.
    Messages joined (Messages first, const Messages& then)
    {
        first.insert (first.end(), then.begin(), then.end());
        return first;
    }

    class ParameterSendingTest : public ::testing::Test
    {
    protected:
        // Clearing first keeps earlier sends out of the result; the send uses zero latency and a
        // 0.0 sample rate.
        Messages sent (int row, int value)
        {
            rig.instrument.clearReceived();
            controller.sendParameterToInstrument (row, value, 0, 0.0);
            return rig.receivedBytes();
        }

        InstrumentInputRig rig;
        // Initialised from rig, which is declared above and so is built first; reordering the
        // members would bind this to a controller not yet made.
        MidiCntrState& controller = *rig.controller;
    };
}

TEST_F (ParameterSendingTest, EachKindOfRowGoesOutInItsOwnForm)
{
    struct Case { int row, value; Messages expected; };
    // In the pan sequences, the last two bytes hold 8192 plus the value as two 7-bit halves: 0
    // gives 0x40, 0x00 (64·128), and -64 gives 0x3F, 0x40 (63·128 + 64 = 8128). Row 256 + 3·128 +
    // 74 is controller 74 (0x4A) of the fourth channel, so 90 goes out as 0xB3 0x4A 0x5A. The
    // setup value 300 splits into 2 and 44 (2·128 + 44).
    const Case cases[] =
    {
        // Pan of channel 1: the pan controller, then the addressed sequence.
        { 9, 0, joined ({ { 0xB0, 0x0A, 0x3F } }, sequenceOn (0xB0, { 1, 0, 1, 0, 22, 0x40, 0 })) },
        { 9, -64, joined ({ { 0xB0, 0x0A, 0x00 } }, sequenceOn (0xB0, { 1, 0, 1, 0, 22, 0x3F, 0x40 })) },
        // Aux 1 Level of channel 2.
        { 16 + 4, 50, sequenceOn (0xB1, { 1, 0, 5, 0, 2, 0x40, 50 }) },
        // FX Alloc, AUX 1 Out and AUX 2 Out are never sent; neither are Solo, overrides and banks.
        { 2, 1, {} }, { 5, 1, {} }, { 8, 1, {} }, { 12, 1, {} }, { 2306, 5, {} }, { 14, 3, {} }, { 2312, 2, {} },
        // A controller row of channel 4.
        { 256 + 3 * 128 + 74, 90, { { 0xB3, 0x4A, 0x5A } } },
        // The setup number as a parameter value message.
        { 2304, 300, { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x11, 2, 44, 0xF7 } } },
        // The playing mode sequence; only 1 and 2 are modes.
        { 2305, 2, sequenceOn (0xB0, { 12, 0, 0, 0, 11, 64, 2 }) },
        { 2305, 3, {} },
    };

    for (auto& c : cases)
        EXPECT_EQ (sent (c.row, c.value), c.expected) << "row " << c.row << " value " << c.value;
}

TEST_F (ParameterSendingTest, ProgramRowsGoThroughTheThrottle)
{
    // Row 16·4 + 11 is a program row of channel index 4, so the channel byte is 4 and 300 follows
    // as 2, 44.
    EXPECT_EQ (sent (16 * 4 + 11, 300), (Messages { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 4, 2, 44, 0xF7 } }));
}

TEST_F (ParameterSendingTest, ALatencyDelaysTheBlockByThatManyMilliseconds)
{
    // The block is stamped at the clock reading plus 64, taken as milliseconds whatever the 48000
    // sample rate. So 5064 means the clock reads 5000 after this advance.
    rig.clock.advance (4000);
    controller.sendParameterToInstrument (256 + 7, 100, 64, 48000.0);

    const auto received = rig.instrument.received();
    ASSERT_EQ (received.size(), 1u);
    EXPECT_DOUBLE_EQ (received[0].millisecond, 5064.0);
}

TEST_F (ParameterSendingTest, InstrumentControllerMovesReachTheRowTheHostAndTheEditor)
{
    // Controller rows are 256 + channel·128 + controller, so channel 2, controller 7 is row 519.
    // The repeated value reaches the host and the editor only once, and controllers 0 and 32 leave
    // rows 256 and 288 at zero.
    controller.handleControllerChange (2, 7, 100);
    controller.handleControllerChange (2, 7, 100);
    controller.handleControllerChange (0, 32, 5);
    controller.handleControllerChange (0, 0, 5);

    EXPECT_EQ (controller.paramValue[519], 100);
    EXPECT_EQ (rig.queuedForHost(), (std::vector<std::pair<int, int>> { { 519, 100 } }));
    EXPECT_EQ (controller.paramEvents.takeAll(), juce::Array<juce::int64> ({ MidiCntrState::parameterEchoWord (519, 100) }));
    EXPECT_EQ (controller.paramValue[256], 0);
    EXPECT_EQ (controller.paramValue[256 + 32], 0);
    EXPECT_TRUE (rig.receivedBytes().empty()) << "nothing goes back to the instrument";
}
