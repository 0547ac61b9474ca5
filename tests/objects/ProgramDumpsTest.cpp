/*
 * Checks how ProgramDumps::ofSlot and ZT5Class::programBytes cut a stored program object into
 * pieces: the control-label block at the offset its layer count selects, the virtual parameter
 * table right behind it, and a header made of bytes 25 to 157 followed by the 20-byte name. The
 * fixture loads programObject images into a ten-slot program bank store, and each test reads one
 * slot back. Results are compared against byte ranges of the built image, so every expected offset
 * follows the layout programObject writes.
 */
#include <gtest/gtest.h>

#include "objects/BankImageFixture.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgramDumps.h"
#include "objects/ProgramFixture.h"
#include "objects/ZT5Class.h"
#include "support/ByteList.h"

namespace
{
    constexpr int slotCount = 10;

    class ProgramDumpsTest : public ::testing::Test
    {
    protected:
        void load (const std::map<int, juce::MemoryBlock>& programs)
        {
            // store() is the program bank's own store, which is what objects.programBytes and
            // ProgramDumps read back in these tests.
            loadObjects (store(), ObjectTypeCode::program, slotCount, programs, slotCount - 1);
        }

        BankStore& store() { return objects.programBank->bankStore; }

        std::vector<juce::uint8> labelBlock (int slot)
        {
            // The block starts with nine unrelated bytes, so a test passes only if programBytes
            // replaces the contents; an empty result for an unused slot shows it also clears them.
            juce::MemoryBlock out ("left over", 9);
            objects.programBytes (slot, out);
            return bytesIn (out);
        }

        ZT5Class objects;
    };

    // Copies count bytes from start and leaves zeros for any byte past the object's end, so an
    // expected range may run beyond a short image.
    std::vector<juce::uint8> bytesFrom (const juce::MemoryBlock& object, size_t start, size_t count)
    {
        std::vector<juce::uint8> bytes (count, 0);

        for (size_t i = 0; i < count && start + i < object.getSize(); ++i)
            bytes[i] = (juce::uint8) object[start + i];

        return bytes;
    }

    // Prepends length as four big-endian bytes, the form the label and table dumps carry; 34, for
    // example, becomes 00 00 00 22.
    std::vector<juce::uint8> withHeader (juce::uint32 length, std::vector<juce::uint8> data)
    {
        data.insert (data.begin(), { (juce::uint8) (length >> 24), (juce::uint8) (length >> 16),
                                     (juce::uint8) (length >> 8), (juce::uint8) length });
        return data;
    }

    // Builds the image through programObject, whose label section sits at 250 + 318 per layer, or
    // at 10425 for 32 layers.
    juce::MemoryBlock programWith (int layers, std::vector<TestLabel> labels, std::vector<TestTableEntry> table = {})
    {
        TestProgram program;
        program.layers = layers;
        program.labels = std::move (labels);
        program.table = std::move (table);
        return programObject (program);
    }
}

TEST_F (ProgramDumpsTest, TheLabelBlockIsTheSectionAtItsLayerCountsPlace)
{
    struct Case { const char* what; juce::MemoryBlock program; size_t start, size; };
    // Each label costs 8 bytes plus its name on top of a 4-byte section head: one layer puts the
    // section at 250 + 318 = 568, and Drive and Resonance give 4 + 13 + 17 = 34 bytes; with no
    // labels only the 4-byte head remains.
    const Case cases[]
    {
        { "two layers, no labels",           programWith (2, {}),                              886,   4 },
        { "32 layers start at 10425",        programWith (32, {}),                             10425, 4 },
        { "one layer, names of 5 and 9",     programWith (1, { { 7, "Drive" }, { 9, "Resonance" } }), 568, 34 },
    };

    for (const auto& c : cases)
    {
        load ({ { 2, c.program } });
        EXPECT_EQ (labelBlock (2), bytesFrom (c.program, c.start, c.size)) << c.what;
    }
}

TEST_F (ProgramDumpsTest, SlotsWithoutAProgramGiveAnEmptyBlock)
{
    load ({ { 2, programWith (1, {}) } });

    // Slots 0, 3 and 9 are inside the bank but unloaded, while 15 and -1 lie outside it; each must
    // give an empty block rather than stale or neighbouring data.
    for (const int slot : { 0, 3, slotCount - 1, slotCount + 5, -1 })
        EXPECT_TRUE (labelBlock (slot).empty()) << "slot " << slot;
}

TEST_F (ProgramDumpsTest, AProgramGoesOutAsLabelsTableAndHeaderWithLengthsEqualToTheirData)
{
    const auto program = programWith (1, { { 7, "Drive" }, { 9, "Resonance" } }, { { 1, 2, 3, 4 }, { 5, 6, 7, 8 } });
    load ({ { 2, program } });

    const auto dumps = ProgramDumps::ofSlot (store(), 2);

    EXPECT_EQ (dumps[0].part, 4);
    EXPECT_EQ (dumps[0].mode, 3);
    // The label dump is the 34-byte block found at 568, prefixed by its length.
    EXPECT_EQ (bytesIn (dumps[0].data), withHeader (34, bytesFrom (program, 568, 34)));

    // The table behind the labels: its head and two entries.
    EXPECT_EQ (dumps[1].part, 5);
    EXPECT_EQ (dumps[1].mode, 3);
    // The table starts right after the labels, at 568 + 34 = 602, and spans its 4-byte head plus 4
    // bytes per entry: 4 + 2 × 4 = 12.
    EXPECT_EQ (bytesIn (dumps[1].data), withHeader (12, bytesFrom (program, 602, 12)));

    // The header dump is not one copied range: it takes 133 bytes from offset 25 and then appends
    // the 20-byte name from the start, 153 bytes in all, sent as part 0 with mode 1.
    auto header = bytesFrom (program, 25, 133);
    const auto name = bytesFrom (program, 0, 20);
    header.insert (header.end(), name.begin(), name.end());
    EXPECT_EQ (dumps[2].part, 0);
    EXPECT_EQ (dumps[2].mode, 1);
    EXPECT_EQ (bytesIn (dumps[2].data), header);
}

TEST_F (ProgramDumpsTest, AnEntryCountAbove32767IsReadUnsignedAndItsLengthTakesFourBytes)
{
    auto program = programWith (1, {});
    program[574] = (char) 0x80;   // the table's count word behind the empty label section at 568
    program[575] = 0x01;
    load ({ { 2, program } });

    const auto table = ProgramDumps::ofSlot (store(), 2)[1].data;
    // 0x8001 is 32769 entries; read as a signed 16-bit count it would be negative, while read
    // unsigned the length is 4 + 4 × 32769 = 131080, which needs the third header byte: 00 02 00
    // 08.
    const juce::uint32 length = 4 + 4 * 0x8001;

    ASSERT_EQ (table.getSize(), 4 + length);
    EXPECT_EQ (bytesIn (table, 0, 4), (std::vector<juce::uint8> { 0x00, 0x02, 0x00, 0x08 }));
    // After the length come the table's own first four bytes, the 0x0003 word and the count,
    // copied unchanged from 572.
    EXPECT_EQ (bytesIn (table, 4, 4), bytesFrom (program, 572, 4));
}

TEST_F (ProgramDumpsTest, TheHeaderDumpOfAShortObjectReadsNothingOfTheNextSlot)
{
    const auto shortObject = bytesOf (namedObject ("Short", 40, 'S'));
    load ({ { 2, shortObject }, { 3, programWith (1, {}) } });

    const auto header = bytesIn (ProgramDumps::ofSlot (store(), 2)[2].data);

    // Only bytes 25 to 59 may come from the short object; the next 98 must be zeros rather than
    // bytes of slot 3's program, and the name still follows at 133.
    ASSERT_EQ (header.size(), 153u);
    EXPECT_EQ (std::vector<juce::uint8> (header.begin(), header.begin() + 35), bytesFrom (shortObject, 25, 35));
    EXPECT_EQ (std::vector<juce::uint8> (header.begin() + 35, header.begin() + 133), std::vector<juce::uint8> (98, 0));
    EXPECT_EQ (std::vector<juce::uint8> (header.begin() + 133, header.end()), bytesFrom (shortObject, 0, 20));
}

TEST_F (ProgramDumpsTest, AnEmptySlotStillGivesItsThreeDumpsWithoutData)
{
    load ({ { 2, programWith (1, {}) } });
    const auto dumps = ProgramDumps::ofSlot (store(), 4);

    // Even with nothing stored, ofSlot returns the labels, table and header dumps in that order,
    // and none of them carries a length prefix.
    EXPECT_EQ ((std::vector<int> { dumps[0].part, dumps[1].part, dumps[2].part }), (std::vector<int> { 4, 5, 0 }));

    for (const auto& dump : dumps)
        EXPECT_TRUE (dump.data.isEmpty()) << "part " << dump.part;
}
