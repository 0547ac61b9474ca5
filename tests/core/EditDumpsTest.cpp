/*
 * Feeds edit dumps from a simulated instrument through an input rig and checks where each one
 * lands: a channel's dump block or sub-object, the transfer mailbox, the master's blocks, or the
 * common block and zones of the setup in edit. Each send waits until the dump is taken, then
 * compares stored bytes with the number of change signals a ChangeCounter saw on the object since
 * it was last asked. A derived fixture adds locked readers of the setup's common block and zones.
 * Dumps with a wrong length, part, target or header are expected to store nothing and, mostly, to
 * signal nothing.
 */
#include <gtest/gtest.h>

#include "support/ChangeCounter.h"
#include "support/InstrumentInputRig.h"

namespace
{
    // Byte i is from + 7i, cut to a byte, so a block copied from the wrong place or offset does
    // not match.
    juce::MemoryBlock bytesCounting (int size, int from = 0)
    {
        juce::MemoryBlock data ((size_t) size);

        for (int i = 0; i < size; ++i)
            data[(size_t) i] = (char) (from + i * 7);

        return data;
    }

    // Master block 4 with a program for each channel, at bytes channel × 8 + 2
    // and 3, as far as the block reaches.
    juce::MemoryBlock masterProgramBlock (std::initializer_list<int> programs, size_t size = 200)
    {
        // Zero-filled, so channels past the list hold program 0.
        juce::MemoryBlock block (size, true);
        size_t at = 2;

        for (int program : programs)
        {
            // An entry whose two bytes would pass the end is dropped. In a 30-byte block, channel
            // 4's entry at bytes 34 and 35 is left out, while channel 3's entry at bytes 26 and 27
            // fits.
            if (at + 1 < size)
            {
                // High byte first: 300 becomes 0x01 and 0x2C.
                block[at] = (char) (program >> 8);
                block[at + 1] = (char) (program & 0xFF);
            }

            at += 8;
        }

        return block;
    }

    class EditDumpsTest : public ::testing::Test
    {
    protected:
        void fromInstrument (int command, int target, int part, int index, const juce::MemoryBlock& data,
                             const juce::MemoryBlock& head = {})
        {
            // Waiting until the input side has taken the dump keeps every check after the store.
            rig.instrument.sendEditDump (command, target, part, index, data, head);
            rig.waitUntilTaken();
        }

        juce::MemoryBlock dumpBlockOf (int channel)
        {
            // Returned by value, so the caller compares a copy without holding the buffer's lock.
            return controller.objects.editBuffers[channel]->copyOfDumpBlock();
        }

        InstrumentInputRig rig;
        MidiCntrState& controller = rig.state();
        ObjMasterClass& master = *controller.objects.master;
    };
}

TEST_F (EditDumpsTest, AWholeProgramDumpFillsItsChannelsDumpBlock)
{
    // Channel 4 is counted too, to show that a dump for channel 3 signals only its own buffer.
    ChangeCounter channel3 (*controller.objects.editBuffers[3]), channel4 (*controller.objects.editBuffers[4]);
    const auto data = bytesCounting (1000);

    fromInstrument (2, 3, 6, 0, data);

    EXPECT_EQ (dumpBlockOf (3), data);
    EXPECT_TRUE (dumpBlockOf (4).isEmpty());
    EXPECT_EQ (channel3.arrived(), 1);
    EXPECT_EQ (channel4.arrived(), 0);

    // A single packed byte holds no data: the block empties.
    fromInstrument (2, 3, 6, 0, {}, juce::MemoryBlock ("\x05", 1));
    EXPECT_TRUE (dumpBlockOf (3).isEmpty());
    // Emptying the block still counts as one change.
    EXPECT_EQ (channel3.arrived(), 1);
}

TEST_F (EditDumpsTest, InTransferModeADumpGoesToTheMailboxInstead)
{
    // With transferMode set, the dump skips channel 0's buffer and is left in the fifo's arrival.
    controller.transferMode = true;
    fromInstrument (2, 0, 6, 0, bytesCounting (10));

    EXPECT_TRUE (dumpBlockOf (0).isEmpty());
    const auto arrival = controller.objects.fifo->arrival();
    EXPECT_EQ (arrival.status, 2012);
    EXPECT_EQ (arrival.message.getSize(), 12u + 12u);   // the head without F0, 12 packed bytes, F7
}

TEST_F (EditDumpsTest, ProgramDumpPartsOtherThanTheWholeProgramOnlySignalOrAreDropped)
{
    auto& buffer = *controller.objects.editBuffers[0];
    ChangeCounter changes (buffer);

    // Dump parts 2 (at its length) and 4 only signal; part 2 at another length, and parts 0, 3, 5 and 7 do nothing.
    fromInstrument (2, 0, 2, 0, bytesCounting (92));
    // Part 2 at its length signals once without filling the dump block.
    EXPECT_EQ (changes.arrived(), 1);
    fromInstrument (2, 0, 4, 0, bytesCounting (3));
    EXPECT_EQ (changes.arrived(), 1);

    for (int part : { 0, 3, 5, 7 })
        fromInstrument (2, 0, part, 0, bytesCounting (50));

    // At 93 bytes, part 2 is off its length, so after the silent parts the counter still reads 0.
    fromInstrument (2, 0, 2, 0, bytesCounting (93));
    EXPECT_EQ (changes.arrived(), 0);
    EXPECT_TRUE (dumpBlockOf (0).isEmpty());
}

TEST_F (EditDumpsTest, ASubObjectDumpFillsOnlyASubObjectThatExists)
{
    auto& buffer = *controller.objects.editBuffers[5];
    ChangeCounter changes (buffer);
    const auto data = bytesCounting (317);
    const juce::MemoryBlock head ("\x11", 1);

    // No edit buffer holds sub-objects of its own.
    fromInstrument (2, 5, 1, 0, data, head);
    // With no sub-objects present, nothing is stored and nothing is signalled.
    EXPECT_EQ (changes.arrived(), 0);

    {
        // The sub-object list is changed under the same lock the dump store takes.
        const juce::ScopedLock guard (buffer.editLock);
        buffer.subObjects.add (new ProgramSubObject());
        buffer.subObjects.add (new ProgramSubObject());
    }

    // Only this first of the three dumps stores and signals: index 2 does not exist, and index 0
    // gets 318 bytes.
    fromInstrument (2, 5, 1, 1, data, head);
    fromInstrument (2, 5, 1, 2, data, head);                  // no sub-object 2
    fromInstrument (2, 5, 1, 0, bytesCounting (318), head);   // one byte too long

    const juce::ScopedLock guard (buffer.editLock);
    EXPECT_EQ (buffer.subObjects[1]->image, data);
    // Sub-object 0 left empty shows that the overlong dump was dropped, not cut to size.
    EXPECT_TRUE (buffer.subObjects[0]->image.isEmpty());
    EXPECT_EQ (changes.arrived(), 1);
}

TEST_F (EditDumpsTest, MessagesThatAreNoEditDumpStoreNothing)
{
    ChangeCounter changes (*controller.objects.editBuffers[0]);

    fromInstrument (2, 16, 6, 0, bytesCounting (20));     // no such channel
    fromInstrument (2, 0x20, 6, 0, bytesCounting (20));   // addressed to no channel
    fromInstrument (2, 0, 6, 0, {});                      // 13 bytes

    // Mode other than 1.
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x02, 0x00, 0x00, 0x00, 0x06, 0x00, 0x03, 0x01, 0x02, 0xF7 });

    // Every channel's block is checked, since a badly addressed dump could land on any of them.
    for (int channel = 0; channel < 16; ++channel)
        EXPECT_TRUE (dumpBlockOf (channel).isEmpty());

    EXPECT_EQ (changes.arrived(), 0);
}

TEST_F (EditDumpsTest, MasterDumpsReplaceTheBlockTheirPartNames)
{
    ChangeCounter changes (master);
    const int blockOfPart[] = { 3, 2, 1, 4 };

    for (int part = 0; part < 4; ++part)
    {
        // Each part gets its own size and start, so a block filled from another part would not
        // match; part 3's 310 bytes land in block 4.
        const auto data = bytesCounting (10 + part * 100, part);
        fromInstrument (4, 0, part, 0, data);
        EXPECT_EQ (master.copyOfBlock (blockOfPart[part]), data) << "part " << part;
    }

    // The four stores are expected to show as a single signal.
    EXPECT_EQ (changes.arrived(), 1);

    const auto before = master.copyOfBlock (1);
    // Part 4 names no block, so block 1 keeps its bytes and no signal comes.
    fromInstrument (4, 0, 4, 0, bytesCounting (30));
    EXPECT_EQ (master.copyOfBlock (1), before);
    EXPECT_EQ (changes.arrived(), 0);
}

TEST_F (EditDumpsTest, MasterProgramsMoveTheChannelsThatDiffer)
{
    // Rows run 16 to a channel, with the program at offset 11, so channel 3's row is 59.
    const int row3 = 3 * 16 + 11;
    // Program first, then channel: channel 3 goes to 40 before the dump.
    controller.selectProgram (40, 3);

    // Every channel starts on program 1. Channel 0 keeps it; channel 1 is asked
    // for 0, which selects nothing but still reaches the host; channel 2 takes
    // 300; channel 3 already holds 40.
    fromInstrument (4, 0, 3, 0, masterProgramBlock ({ 1, 0, 300, 40, 7 }, 30));

    EXPECT_EQ (controller.paramValue[11], 1);
    EXPECT_EQ (controller.paramValue[16 + 11], 1);
    EXPECT_EQ (controller.paramValue[32 + 11], 300);
    EXPECT_EQ (controller.paramValue[row3], 40);

    // Channel 4's entry, and every later one, lies past the end of the 30-byte block.
    EXPECT_EQ (controller.paramValue[4 * 16 + 11], 1);
    // Only channels 1 and 2 reach the host, each through rows 14 and 15. Program 0 sends 0 and 0,
    // and 300 sends 2 and 44 (2 × 128 + 44).
    EXPECT_EQ (rig.queuedForHost(), (std::vector<std::pair<int, int>> { { 16 + 14, 0 }, { 16 + 15, 0 },
                                                                        { 32 + 14, 2 }, { 32 + 15, 44 } }));
    EXPECT_TRUE (rig.parameterEchoes().isEmpty());
}

TEST_F (EditDumpsTest, AMasterProgramsMessageThatIsNoDumpStillAppliesTheStoredPrograms)
{
    // Stores program 5 for channel 0 in block 4 and applies it.
    fromInstrument (4, 0, 3, 0, masterProgramBlock ({ 5 }));
    EXPECT_EQ (controller.paramValue[11], 5);
    // Moving channel 0 to 9 shows whether the next message applies block 4 again.
    controller.selectProgram (9, 0);

    // Byte 11 = 0: not stored, but block 4's programs are applied again.
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0x00, 0x00, 0x01, 0x02, 0xF7 });

    EXPECT_EQ (controller.paramValue[11], 5);
    // Block 4 is left exactly as the earlier dump stored it.
    EXPECT_EQ (master.copyOfBlock (4), masterProgramBlock ({ 5 }));

    // Eleven bytes are enough; ten, as the port's flush hands them over, are not.
    controller.selectProgram (9, 0);
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03 });
    rig.partialFlushFromInstrument();
    // The ten-byte message, flushed without its end, leaves channel 0 on 9; the same bytes with F7
    // added make eleven and bring it back to 5.
    EXPECT_EQ (controller.paramValue[11], 9);
    rig.fromInstrument ({ 0xF0, 0x07, 0x46, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x03, 0xF7 });
    EXPECT_EQ (controller.paramValue[11], 5);
}

//==============================================================================
namespace
{
    juce::MemoryBlock setupName (const char* text)
    {
        // A 20-byte zero-filled field with the text copied in, cut at 20 characters.
        juce::MemoryBlock name (20, true);
        name.copyFrom (text, 0, (int) juce::jmin<size_t> (strlen (text), 20));
        return name;
    }

    std::vector<juce::uint8> listOf (const juce::MemoryBlock& block)
    {
        const auto* bytes = static_cast<const juce::uint8*> (block.getData());
        return { bytes, bytes + block.getSize() };
    }

    juce::MemoryBlock bytesOf (const juce::MemoryBlock& image, size_t from, size_t count)
    {
        // Copies count bytes starting at from; the caller keeps that range inside the image.
        return { static_cast<const char*> (image.getData()) + from, count };
    }

    class SetupDumpsTest : public EditDumpsTest
    {
    protected:
        juce::MemoryBlock commonImage()
        {
            // The returned copy is made before the guard's destructor runs, so it is taken whole
            // under the lock.
            const juce::ScopedLock guard (multi.editLock);
            return multi.common->image;
        }

        void setCommonByte (size_t index, int value)
        {
            const juce::ScopedLock guard (multi.editLock);
            multi.common->image[index] = (char) value;
        }

        // As a list of bytes: comparing two empty blocks as blocks would hand null to memcmp.
        std::vector<juce::uint8> zoneImage (int index)
        {
            const juce::ScopedLock guard (multi.editLock);
            return listOf (multi.zones[index]->image);
        }

        ObjMultiClass& multi = *controller.objects.multi;
        // Declared after multi, because members are built in declaration order and the counter
        // needs multi already bound.
        ChangeCounter changes { multi };
    };
}

TEST_F (SetupDumpsTest, TheCommonPartNamesTheSetupAndFillsBytes23To67)
{
    const auto before = commonImage();
    // 462 bytes: 20 for the name, 3 kept, 45 from part 0 and 394 from part 1.
    ASSERT_EQ (before.getSize(), 462u);
    const auto data = bytesCounting (45, 1);

    // The name ends at its first zero byte.
    auto name = setupName ("Big Strings");
    // Puts junk after the zero that follows the 11-character name; the junk must not reach the
    // stored name.
    name.copyFrom ("junk", 12, 4);
    fromInstrument (11, 0, 0, 0, data, name);

    const auto after = commonImage();
    // The stored name is padded with spaces to 20 bytes, so the junk is gone.
    EXPECT_EQ (bytesOf (after, 0, 20), juce::MemoryBlock ("Big Strings         ", 20));
    EXPECT_EQ (bytesOf (after, 20, 3), bytesOf (before, 20, 3));
    EXPECT_EQ (bytesOf (after, 23, 45), data);
    EXPECT_EQ (bytesOf (after, 68, 394), bytesOf (before, 68, 394));
    EXPECT_EQ (changes.arrived(), 1);

    // One byte short of the part's length: nothing.
    fromInstrument (11, 0, 0, 0, bytesCounting (44), setupName ("Other"));
    EXPECT_EQ (commonImage(), after);
    EXPECT_EQ (changes.arrived(), 0);
}

TEST_F (SetupDumpsTest, TheSecondPartFillsTheCommonBlockFromByte68)
{
    const auto before = commonImage();
    const auto data = bytesCounting (394, 3);

    fromInstrument (11, 0, 1, 0, data);
    EXPECT_EQ (bytesOf (commonImage(), 0, 68), bytesOf (before, 0, 68));
    EXPECT_EQ (bytesOf (commonImage(), 68, 394), data);
    EXPECT_EQ (changes.arrived(), 1);

    // A block of the old layout takes 319 bytes, which this part never brings: only the signal.
    {
        const juce::ScopedLock guard (multi.editLock);
        // The layout flag is changed under the lock that readers hold.
        multi.common->newLayout = false;
    }

    // A full 394 bytes with a different start: the stored bytes stay as the first dump left them,
    // yet a signal still comes.
    fromInstrument (11, 0, 1, 0, bytesCounting (394, 5));
    EXPECT_EQ (bytesOf (commonImage(), 68, 394), data);
    EXPECT_EQ (changes.arrived(), 1);

    // One byte short: not even a signal.
    fromInstrument (11, 0, 1, 0, bytesCounting (393));
    EXPECT_EQ (changes.arrived(), 0);
}

TEST_F (SetupDumpsTest, ZoneDumpsReachOnlyTheZonesTheSetupHasPlusOne)
{
    const auto data = bytesCounting (30, 9);
    // The new layout's zone count sits at byte 67; with 2 there, zone 3 takes a dump and zone 4
    // does not.
    setCommonByte (67, 2);

    fromInstrument (11, 0, 2, 3, data);
    EXPECT_EQ (zoneImage (3), listOf (data));
    EXPECT_EQ (changes.arrived(), 1);

    const auto zone4 = zoneImage (4);
    fromInstrument (11, 0, 2, 4, bytesCounting (30));
    EXPECT_EQ (zoneImage (4), zone4);
    EXPECT_EQ (changes.arrived(), 0);

    // The old layout keeps its zone count at byte 49; past zone 15 there is no zone.
    {
        const juce::ScopedLock guard (multi.editLock);
        multi.common->newLayout = false;
    }

    // At 127, zone 15 is reached and zone 16 is not, and the two dumps give one signal.
    setCommonByte (49, 127);
    fromInstrument (11, 0, 2, 15, data);
    EXPECT_EQ (zoneImage (15), listOf (data));
    fromInstrument (11, 0, 2, 16, data);
    EXPECT_EQ (changes.arrived(), 1);
}

TEST_F (SetupDumpsTest, WithNoCommonBlockNothingIsWrittenIntoItAndOneZoneBeyondTheFirstIsReached)
{
    {
        const juce::ScopedLock guard (multi.editLock);
        // An empty common block leaves no zone count to read.
        multi.common->image.reset();
    }

    // Part 0 writes nothing into the empty block but still signals.
    fromInstrument (11, 0, 0, 0, bytesCounting (45), setupName ("Name"));
    EXPECT_TRUE (commonImage().isEmpty());
    EXPECT_EQ (changes.arrived(), 1);

    const auto data = bytesCounting (12);
    // Without a count, zone 1 takes a dump and zone 2 does not.
    fromInstrument (11, 0, 2, 1, data);
    EXPECT_EQ (zoneImage (1), listOf (data));
    const auto zone2 = zoneImage (2);
    fromInstrument (11, 0, 2, 2, bytesCounting (13));
    EXPECT_EQ (zoneImage (2), zone2);
}

TEST_F (SetupDumpsTest, OtherSetupPartsAndCommandThirteenAreIgnored)
{
    const auto before = commonImage();

    // Parts 3, 4, 5 and 9 of command 11 leave the common block as it was and send no signal.
    for (int part : { 3, 4, 5, 9 })
        fromInstrument (11, 0, part, 0, bytesCounting (394));

    // Command 13 is ignored even with part 1 at that part's full length.
    fromInstrument (13, 0, 1, 0, bytesCounting (394));

    EXPECT_EQ (commonImage(), before);
    EXPECT_EQ (changes.arrived(), 0);
}
