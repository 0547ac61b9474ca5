/*
 * Checks what VelmarAudioProcessor sends to the simulated instrument, and what it records in its
 * controller state, when a host chooses an arrangement by number or restores one from a
 * per-program chunk. Each test builds a ProcessorRig and acts through the processor. It then
 * compares rig.receivedBytes() and the controller's fields with expected values. Where setup would
 * add its own messages, it calls rig.instrument.clearReceived() first.
 */
#include <gtest/gtest.h>

#include "core/StateChunks.h"
#include "support/ProcessorRig.h"
#include "support/SequenceMessages.h"

namespace
{
    using Messages = std::vector<std::vector<int>>;

    // The messages expected for a mode change, built by sequenceOn from status 0xB0 and these
    // values, with the mode as the last value.
    Messages modeSequence (int mode)
    {
        return sequenceOn (0xB0, { 12, 0, 0, 0, 11, 64, mode });
    }

    class ArrangementSendingTest : public ::testing::Test
    {
    protected:
        // Takes the current program's chunk and patches its record in place: the setup goes in
        // bytes 56 and 57, high byte first, and the mode in byte 58. For setup 100 that writes
        // 0x00 and then 0x64.
        juce::MemoryBlock arrangementChunkWithMode (int mode, int setup)
        {
            juce::MemoryBlock chunk;
            processor.getCurrentProgramStateInformation (chunk);
            auto* record = static_cast<juce::uint8*> (chunk.getData()) + ArrangementChunk::recordOffset;
            record[56] = (juce::uint8) (setup >> 8);
            record[57] = (juce::uint8) (setup & 0xFF);
            record[58] = (juce::uint8) mode;
            return chunk;
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
    };
}

TEST_F (ArrangementSendingTest, ChoosingAHostProgramSendsItsModeAndMutesTheInstrumentsInput)
{
    // Row 2305 already holds 1 before the choice, so the send checked below cannot come from a
    // change of that row.
    controller.paramValue.set (2305, 1);
    processor.setCurrentProgram (2);

    EXPECT_EQ (rig.receivedBytes(), modeSequence (1)) << "the mode goes out even though the row already held it";
    EXPECT_TRUE (controller.inputMuted);
    EXPECT_EQ (controller.getTimerInterval(), 2000);
    EXPECT_EQ (controller.playingMode, 1);
    EXPECT_EQ (controller.paramValue[11], 8);
    EXPECT_EQ (controller.channelProgram[0], 8) << "the Rock programs are selected on the channels";
    EXPECT_EQ (controller.channelProgram[15], 573);
    EXPECT_EQ (controller.guiEvents.takeAll().getLast(), 0x0B000000);
}

TEST_F (ArrangementSendingTest, TheChannelProgramsGoOutWhenTheHostTakesTheirRows)
{
    processor.setCurrentProgram (2);
    rig.instrument.clearReceived();
    // Calling the listener directly stands in for the host taking the rows. The clear above leaves
    // only what this call sends.
    processor.changeListenerCallback (controller.paramHandler.get());

    const int rock[16] = { 8, 54, 847, 821, 825, 145, 713, 92, 47, 869, 932, 943, 990, 409, 257, 573 };
    Messages expected;
    // Each program number goes out as two 7-bit bytes inside a SysEx frame (0xF0 to 0xF7). For
    // example, 847 on channel 2 becomes 847 / 128 = 6 and 847 % 128 = 79.
    for (int channel = 0; channel < 16; ++channel)
        expected.push_back ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x20, channel, rock[channel] / 128, rock[channel] % 128, 0xF7 });

    EXPECT_EQ (rig.receivedBytes(), expected);
}

TEST_F (ArrangementSendingTest, AnArrangementInSetupModeSendsTheSetupBeforeThePrograms)
{
    constexpr int setup = 100;
    const auto chunk = arrangementChunkWithMode (2, setup);
    processor.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());

    EXPECT_EQ (rig.receivedBytes(), modeSequence (2));
    EXPECT_EQ (controller.playingMode, 2);

    // The setup row is handed on before the sixteen programs, and echoed.
    ASSERT_GE (controller.hostParamRows.size(), 17);
    EXPECT_EQ (controller.hostParamRows[0], 2304);
    EXPECT_EQ (controller.hostParamValues[0], setup);
    EXPECT_EQ (controller.hostParamRows[1], 14) << "then each channel's bank and number rows";
    EXPECT_EQ (controller.hostParamRows[2], 15);
}

TEST_F (ArrangementSendingTest, AnArrangementWithoutAModeAfterOneInSetupModeReturnsTheInstrumentToProgramMode)
{
    const auto setup = arrangementChunkWithMode (2, 100);
    processor.setCurrentProgramStateInformation (setup.getData(), (int) setup.getSize());
    // The timer is run once and the received bytes are cleared, so the checks below see only what
    // choosing arrangement 5 sends.
    controller.timerCallback();
    rig.instrument.clearReceived();

    // Records lie 300 bytes apart in this indexing, so this is byte 58 of record 5, the same
    // offset the helper patches with the mode.
    ASSERT_EQ (controller.plugBank.records[5 * 300 + 58], 0) << "a default arrangement without a mode";
    processor.setCurrentProgram (5);

    EXPECT_EQ (rig.receivedBytes(), modeSequence (1)) << "sent once";
    EXPECT_TRUE (controller.inputMuted);
    EXPECT_EQ (controller.getTimerInterval(), 2000);
    EXPECT_EQ (controller.playingMode, 1);
    EXPECT_EQ (controller.paramValue[2305], 1);
}
