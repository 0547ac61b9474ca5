/*
 * Tests selectProgram on a bare MidiCntrState run under a temporary home: which program and image
 * each channel starts with, how a stored program's bytes fill a channel's strip rows, and which
 * selections leave the state unchanged. programWith builds a zero-filled object that starts with a
 * 20-character name and has chosen bytes set.
 */
#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "parameters/ParamTypes.h"
#include "support/ScopedTempHome.h"

namespace
{
    class ProgramSelectionTest : public ::testing::Test
    {
    protected:
        // Puts a program object of the given bytes into a program slot.
        void storeProgram (int slot, const juce::MemoryBlock& object)
        {
            controller.objects.programBank->bankStore.replaceSlot (slot, object, nullptr, 0);
        }

        // The object is zero-filled and 200 bytes long by default, and each pair gives a byte
        // index and its value.
        juce::MemoryBlock programWith (std::initializer_list<std::pair<int, int>> bytes, size_t size = 200)
        {
            juce::MemoryBlock object (size, true);
            // The name fills the first 20 bytes; a byte pair with an index below 20 would
            // overwrite it.
            memcpy (object.getData(), "Test Program        ", 20);
            for (auto [index, value] : bytes)
                static_cast<juce::uint8*> (object.getData())[index] = (juce::uint8) value;
            return object;
        }

        int strip (int channel, int control) { return controller.paramValue[ParamRowNumber::strip (channel, control)]; }

        // home is declared before controller, so the temporary home exists while the state is
        // built and is removed only after the state is destroyed.
        ScopedTempHome home;
        MidiCntrState controller;
    };
}

TEST_F (ProgramSelectionTest, EveryChannelStartsOnProgramOne)
{
    EXPECT_EQ (controller.channelProgram, juce::Array<int> ({ 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1 }));
    // Channel 0's edit buffer starts as a copy of program slot 1.
    EXPECT_EQ (controller.objects.editBuffers[0]->image, controller.objects.programBank->bankStore.copySlot (1));
    EXPECT_EQ (strip (15, ParamRowNumber::program), 1);
}

TEST_F (ProgramSelectionTest, TheProgramFillsTheEditBufferAndTheStripRows)
{
    const auto object = programWith ({ { 80, 0xF4 }, { 83, 0xC0 }, { 108, 0x03 }, { 109, 0x01 }, { 110, 0x02 },
                                       { 111, 0xC5 }, { 112, 0x8C }, { 121, 0x00 }, { 122, 0x07 }, { 133, 0x10 }, { 134, 0x00 } });
    storeProgram (5, object);
    controller.selectProgram (5, 2);

    EXPECT_EQ (controller.objects.editBuffers[2]->image, object);
    EXPECT_EQ (controller.channelProgram[2], 5);

    // These strip values are expected from the bytes above; for example, byte 80 = 0xF4 read as a
    // signed byte gives control 10 = -12. Controls not listed are not checked.
    const std::pair<int, int> expected[] =
    {
        { 0, 258 }, { 1, 1 }, { 3, 7 }, { 4, 0x45 }, { 5, 1 }, { 6, 4096 }, { 7, 12 }, { 8, 1 },
        { 9, 192 }, { 10, -12 }, { 11, 5 }, { 14, 0 }, { 15, 5 },
    };
    for (auto [control, value] : expected)
        EXPECT_EQ (strip (2, control), value) << "control " << control;
}

TEST_F (ProgramSelectionTest, TheSameProgramAgainChangesNothing)
{
    storeProgram (5, programWith ({ { 83, 10 } }));
    controller.selectProgram (5, 2);
    // The image is cut to 30 bytes between the two selections, so any reload of the same program
    // on the same channel would show in its size.
    controller.objects.editBuffers[2]->image.setSize (30);
    controller.selectProgram (5, 2);

    EXPECT_EQ (controller.objects.editBuffers[2]->image.getSize(), 30u);
}

TEST_F (ProgramSelectionTest, AnEmptySlotKeepsTheOldObjectButTakesTheNumber)
{
    const auto before = controller.objects.editBuffers[1]->image;
    // An object holding only a name counts as an empty slot: the buffer keeps its old image, but
    // the strip rows still take the slot number.
    storeProgram (300, juce::MemoryBlock ("Only a name         ", 20));
    controller.selectProgram (300, 1);

    EXPECT_EQ (controller.objects.editBuffers[1]->image, before);
    EXPECT_EQ (strip (1, ParamRowNumber::program), 300);
    EXPECT_EQ (strip (1, ParamRowNumber::programBank), 2);
    // The expected split matches 300 = 2 × 128 + 44.
    EXPECT_EQ (strip (1, ParamRowNumber::programNumber), 44);
}

TEST_F (ProgramSelectionTest, BytesPastAShortObjectReadAsZero)
{
    // The object ends at byte 100; bytes 80 and 83 lie inside it, and every strip byte read past
    // the end counts as zero.
    storeProgram (7, programWith ({ { 80, 0x05 }, { 83, 0x40 } }, 100));
    controller.selectProgram (7, 4);

    // Byte 83 = 0x40 gives control 9 = 64, and byte 80 = 0x05 gives control 10 = 5.
    EXPECT_EQ (strip (4, 9), 64);
    EXPECT_EQ (strip (4, 10), 5);
    for (int control : { 0, 1, 3, 4, 5, 6, 7, 8 })
        EXPECT_EQ (strip (4, control), 0) << control;
}

TEST_F (ProgramSelectionTest, NumbersBelowOneAndChannelsOutsideTheBuffersAreIgnored)
{
    const auto programs = controller.channelProgram;
    // Program numbers 0 and -5 are below one, and channels 16 and -1 have no edit buffer, so none
    // of the four calls changes any channel's program.
    controller.selectProgram (0, 3);
    controller.selectProgram (-5, 3);
    controller.selectProgram (5, 16);
    controller.selectProgram (5, -1);

    EXPECT_EQ (controller.channelProgram, programs);
}
