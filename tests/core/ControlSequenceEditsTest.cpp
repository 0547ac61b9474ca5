/*
 * Drives sendControlSequence on a controller rig and checks two results: the byte it changes in a
 * channel's program edit buffer, and the value carried by the last two controller messages it
 * sends. The fixture writes and reads edit-buffer bytes directly, plants a tempo in the master's
 * block, and decodes the sent value. Each check sets a starting byte, sends one sequence, then
 * compares the stored byte and the decoded value.
 */
#include <gtest/gtest.h>

#include "support/ControllerRig.h"

namespace
{
    // Front-panel control sequences whose change the controller first makes in
    // the channel's program edit buffer (or reads from the master tempo).
    class ControlSequenceEditsTest : public ::testing::Test
    {
    protected:
        // Returns a reference into the channel's image, so a test can both plant a starting byte
        // and read back the result; the position must lie inside the image, since nothing here
        // checks it.
        juce::uint8& programByte (int channel, int position)
        {
            return static_cast<juce::uint8*> (controller.objects.editBuffers[channel]->image.getData())[position];
        }

        // The master dump's part 0 fills block 3, whose bytes 23 and 24 hold the tempo x 100.
        void setMasterTempo (int hundredths)
        {
            // Zero-filled, so only the two tempo bytes differ; for example, 12000 hundredths
            // stores 0x2E at byte 23 and 0xE0 at byte 24.
            juce::MemoryBlock block (40, true);
            block[23] = (char) (hundredths >> 8);
            block[24] = (char) (hundredths & 0xFF);
            controller.objects.master->storeDump (0, block);
        }

        // The value the last sequence carried on controllers 118 (high, offset by 64) and 119 (low).
        int lastSentValue() const
        {
            // Fewer than seven received messages means no whole sequence was sent.
            const auto received = rig.receivedBytes();
            EXPECT_GE (received.size(), 7u);
            const auto& high = received[received.size() - 2];
            const auto& low = received.back();
            EXPECT_EQ (high[1], 118);
            EXPECT_EQ (low[1], 119);
            // For example, a byte of 0xC5 (197) goes out as 8192 + 197 = 8389, so controller 118
            // carries 65 and controller 119 carries 69, and (65 << 7 | 69) - 8192 gives 197 back.
            return (high[2] << 7 | low[2]) - 8192;
        }

        ControllerRig rig;
        MidiCntrState& controller = *rig.controller;
    };
}

TEST_F (ControlSequenceEditsTest, SwitchesAndAuxLevelsAreSetInTheProgramAndSentAsTheByteNowStands)
{
    struct Case
    {
        const char* what;
        int editField, part2, part3, part5, value, position, before, after;
    };

    // AUX 1 on sets bit 7 (0x45 to 0xC5), and its level then replaces the low seven bits while
    // keeping bit 7 (0xC5 with 0x12 gives 0x92). Insert fields 1 and 3 set bits 0 and 2 of byte
    // 108 (0x01 | 0x04 = 0x05), and layer field 5 sets bit 4 of byte 61 (0x81 to 0x91). Fields
    // past the last switch leave the byte alone.
    const Case cases[] =
    {
        { "AUX 1 output switch on",        2, 0, 5, 2, 1, 111, 0x45, 0xC5 },
        { "AUX 1 level, switch kept",      1, 0, 5, 2, 0x12, 111, 0xC5, 0x92 },
        { "AUX 2 output switch off",       2, 4, 5, 3, 0, 112, 0xC5, 0x45 },
        { "insert output switch 1",        1, 0, 5, 0, 1, 108, 0x00, 0x01 },
        { "insert output switch 3",        3, 0, 5, 0, 1, 108, 0x01, 0x05 },
        { "insert switch past the third",  4, 0, 5, 0, 1, 108, 0x01, 0x01 },
        { "layer 5 on, higher bits kept",  5, 0, 1, 2, 1, 61,  0x81, 0x91 },
        { "layer past the fifth",          6, 0, 1, 2, 1, 61,  0x81, 0x81 },
    };

    for (const auto& c : cases)
    {
        // Each case plants its own starting byte, so no case depends on the one before it.
        programByte (2, c.position) = (juce::uint8) c.before;
        controller.sendControlSequence ((juce::uint8) c.editField, 1, 2, (juce::uint8) c.part2, (juce::uint8) c.part3,
                                        0, (juce::uint8) c.part5, c.value);

        EXPECT_EQ (programByte (2, c.position), c.after) << c.what;
        // What is sent is the byte after the change, not the value passed in: the level case sends
        // 0x92, not 0x12.
        EXPECT_EQ (lastSentValue(), c.after) << c.what;
    }
}

TEST_F (ControlSequenceEditsTest, AValueOtherThanOneOrEditFieldZeroChangesNothingLocally)
{
    programByte (0, 108) = 0;
    // Insert switch 1 with value 0 leaves the byte, already 0, as it was, and 0 is sent.
    controller.sendControlSequence (1, 1, 0, 0, 5, 0, 0, 0);
    EXPECT_EQ (programByte (0, 108), 0);
    EXPECT_EQ (lastSentValue(), 0);

    programByte (0, 111) = 0x45;
    // With edit field 0, byte 111 keeps 0x45, and the passed value 1 is sent rather than the byte.
    controller.sendControlSequence (0, 1, 0, 0, 5, 0, 2, 1);
    EXPECT_EQ (programByte (0, 111), 0x45);
    EXPECT_EQ (lastSentValue(), 1);
}

TEST_F (ControlSequenceEditsTest, ATempoOfZeroSendsTheMasterTempo)
{
    // Each tuple holds the master tempo, the passed value and the expected output. 12000 and 9050
    // hundredths send 120 and 90, with the fraction dropped; 50 hundredths sends 120; a nonzero
    // value of 7 sends 0.
    for (auto [tempo, value, sent] : { std::tuple { 12000, 0, 120 }, std::tuple { 9050, 0, 90 },
                                       std::tuple { 50, 0, 120 }, std::tuple { 12000, 7, 0 } })
    {
        setMasterTempo (tempo);
        controller.sendControlSequence (3, 5, 0, 0, 5, 0, 24, value);
        EXPECT_EQ (lastSentValue(), sent) << tempo << " " << value;
    }
}

TEST_F (ControlSequenceEditsTest, AProgramTooShortOrAChannelWithoutBufferSendsZero)
{
    // At 100 bytes, byte 111 is out of reach; the image is expected to stay at that size rather
    // than grow, and 0 is sent.
    controller.objects.editBuffers[4]->image.setSize (100);
    controller.sendControlSequence (2, 1, 4, 0, 5, 0, 2, 1);
    EXPECT_EQ (controller.objects.editBuffers[4]->image.getSize(), 100u);
    EXPECT_EQ (lastSentValue(), 0);

    // Channel 20 has no edit buffer, and 0 is sent all the same.
    controller.sendControlSequence (2, 1, 20, 0, 5, 0, 2, 1);
    EXPECT_EQ (lastSentValue(), 0);
}
