#include <gtest/gtest.h>

#include "support/InstrumentInputRig.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    class ParameterSendingTest : public ::testing::Test
    {
    protected:
        Messages sent (int row, int value)
        {
            rig.instrument.clearReceived();
            controller.sendParameterToInstrument (row, value, 0, 0.0);
            return rig.receivedBytes();
        }

        InstrumentInputRig rig;
        MidiCntrState& controller = *rig.controller;
    };
}

TEST_F (ParameterSendingTest, EachKindOfRowGoesOutInItsOwnForm)
{
    struct Case { int row, value; Messages expected; };
    const Case cases[] =
    {
        // Pan of channel 1: the pan controller, then the addressed sequence.
        { 9, 0, { { 0xB0, 0x0A, 0x3F }, { 0xB0, 110, 1 }, { 0xB0, 111, 0 }, { 0xB0, 112, 1 }, { 0xB0, 113, 0 },
                  { 0xB0, 114, 22 }, { 0xB0, 118, 0x40 }, { 0xB0, 119, 0 } } },
        { 9, -64, { { 0xB0, 0x0A, 0x00 }, { 0xB0, 110, 1 }, { 0xB0, 111, 0 }, { 0xB0, 112, 1 }, { 0xB0, 113, 0 },
                    { 0xB0, 114, 22 }, { 0xB0, 118, 0x3F }, { 0xB0, 119, 0x40 } } },
        // Aux 1 Level of channel 2.
        { 16 + 4, 50, { { 0xB1, 110, 1 }, { 0xB1, 111, 0 }, { 0xB1, 112, 5 }, { 0xB1, 113, 0 }, { 0xB1, 114, 2 },
                        { 0xB1, 118, 0x40 }, { 0xB1, 119, 50 } } },
        // FX Alloc, AUX 1 Out and AUX 2 Out are never sent; neither are Solo, overrides and banks.
        { 2, 1, {} }, { 5, 1, {} }, { 8, 1, {} }, { 12, 1, {} }, { 2306, 5, {} }, { 14, 3, {} }, { 2312, 2, {} },
        // A controller row of channel 4.
        { 256 + 3 * 128 + 74, 90, { { 0xB3, 0x4A, 0x5A } } },
        // The setup number as a parameter value message.
        { 2304, 300, { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x11, 2, 44, 0xF7 } } },
        // The playing mode sequence; only 1 and 2 are modes.
        { 2305, 2, { { 0xB0, 110, 12 }, { 0xB0, 111, 0 }, { 0xB0, 112, 0 }, { 0xB0, 113, 0 }, { 0xB0, 114, 11 },
                     { 0xB0, 118, 64 }, { 0xB0, 119, 2 } } },
        { 2305, 3, {} },
    };

    for (auto& c : cases)
        EXPECT_EQ (sent (c.row, c.value), c.expected) << "row " << c.row << " value " << c.value;
}

TEST_F (ParameterSendingTest, ProgramRowsGoThroughTheThrottle)
{
    EXPECT_EQ (sent (16 * 4 + 11, 300), (Messages { { 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, 4, 2, 44, 0xF7 } }));
}

TEST_F (ParameterSendingTest, ALatencyDelaysTheBlockByThatManyMilliseconds)
{
    rig.clock.advance (4000);
    controller.sendParameterToInstrument (256 + 7, 100, 64, 48000.0);

    const auto received = rig.instrument.received();
    ASSERT_EQ (received.size(), 1u);
    EXPECT_DOUBLE_EQ (received[0].millisecond, 5064.0);
}

TEST_F (ParameterSendingTest, InstrumentControllerMovesReachTheRowTheHostAndTheEditor)
{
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
