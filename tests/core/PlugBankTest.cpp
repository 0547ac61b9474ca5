/*
 * Checks how PlugBank keeps arrangements as 300-byte records, indexed 0 to 63, each with a
 * 24-character name and big-endian row values. SetUp loads the built-in default bank, so the
 * preset tests read its first and last records. The other tests write names, build records from a
 * parameter column and apply them back.
 */
#include <gtest/gtest.h>

#include "core/BuiltInPresets.h"
#include "core/PlugBank.h"
#include "parameters/ParamTypes.h"

namespace
{
    juce::uint8 byteAt (const juce::MemoryBlock& block, int index)
    {
        return static_cast<const juce::uint8*> (block.getData())[index];
    }

    // A 300-byte copy of record n, which starts at byte offset 300·n of the bank.
    juce::MemoryBlock recordOf (const juce::MemoryBlock& bank, int n)
    {
        return { static_cast<const char*> (bank.getData()) + 300 * n, 300 };
    }

    // One zero per parameter row, so building and applying have every row to read or write.
    ParamValueColumn liveRows()
    {
        juce::Array<int> zeros;
        zeros.insertMultiple (0, 0, ParamRowNumber::rowCount);
        ParamValueColumn column;
        column.assign (zeros);
        return column;
    }

    class PlugBankTest : public ::testing::Test
    {
    protected:
        void SetUp() override { bank.records = defaultArrangementBank(); }
        PlugBank bank;
    };
}

TEST_F (PlugBankTest, NamesAreStoredAsOneCodePerCharacterPaddedWithBlanks)
{
    struct Case { juce::String name; juce::String stored; };
    // A name is cut or padded to 24 characters: thirty characters keep their first 24, "A" gains
    // 23 blanks, and the empty name becomes 24 blanks. The é and the tab are each stored as a
    // blank, while code 20 is kept as the raw first byte of the record.
    const Case cases[] =
    {
        { "A",                                     "A" + juce::String::repeatedString (" ", 23) },
        { "abcdefghijklmnopqrstuvwxyz0123",        "abcdefghijklmnopqrstuvwx" },
        { juce::String::fromUTF8 ("Caf\xc3\xa9"),  "Caf " + juce::String::repeatedString (" ", 20) },
        { "a\tb",                                  "a b" + juce::String::repeatedString (" ", 21) },
        { "",                                      juce::String::repeatedString (" ", 24) },
    };

    for (auto& c : cases)
    {
        bank.setName (7, c.name);
        EXPECT_EQ (bank.getName (7), c.stored) << c.name;
    }

    bank.setName (7, juce::String::charToString (20));
    EXPECT_EQ (byteAt (bank.records, 7 * 300), 20);
}

TEST_F (PlugBankTest, NameBytesReadBackAsCodePoints)
{
    // Byte 2 of record 4 set to 150 reads back as the character with code 150, not as part of a
    // UTF-8 sequence.
    static_cast<juce::uint8*> (bank.records.getData())[300 * 4 + 2] = 150;
    const auto name = bank.getName (4);

    ASSERT_EQ (name.length(), 24);
    EXPECT_EQ ((int) name[2], 150);
}

TEST_F (PlugBankTest, OperationsOutsideTheBankTouchNothing)
{
    // 64 is one past the last record and -1 is before the first, so both writes are dropped and
    // both reads give an empty string.
    const auto before = bank.records;
    bank.setName (64, "x");
    bank.setName (-1, "x");

    EXPECT_EQ (bank.records, before);
    EXPECT_EQ (bank.getName (64), "");
    EXPECT_EQ (bank.getName (-1), "");
}

TEST_F (PlugBankTest, BuiltRecordsCarryTheRowsBigEndianAndApplyBack)
{
    // Two-byte rows go high byte first: 300 is 0x01 0x2C and 1000 is 0x03 0xE8, while aux1OvrMod
    // fills the single byte 62. Strip 2's program, 847 = 0x034F, fills bytes 28 and 29. Applying
    // the record puts each value back on its row.
    auto rows = liveRows();
    rows.set (ParamRowNumber::aux1Override, 300);
    rows.set (ParamRowNumber::aux2Override, 1000);
    rows.set (ParamRowNumber::aux1OvrMod, 200);
    rows.set (ParamRowNumber::strip (2, ParamRowNumber::program), 847);

    juce::MemoryBlock record;
    bank.buildRecord (record, rows, "Built", 0);

    ASSERT_EQ (record.getSize(), 300u);
    EXPECT_EQ (byteAt (record, 59), 0x01);
    EXPECT_EQ (byteAt (record, 60), 0x2C);
    EXPECT_EQ (byteAt (record, 63), 0x03);
    EXPECT_EQ (byteAt (record, 64), 0xE8);
    EXPECT_EQ (byteAt (record, 62), 200);
    EXPECT_EQ (byteAt (record, 28), 847 >> 8);
    EXPECT_EQ (byteAt (record, 29), 847 & 0xFF);

    auto applied = liveRows();
    bank.applyRecord (record, applied);
    EXPECT_EQ (applied[ParamRowNumber::aux1Override], 300);
    EXPECT_EQ (applied[ParamRowNumber::aux2Override], 1000);
    EXPECT_EQ (applied[ParamRowNumber::aux1OvrMod], 200);
    EXPECT_EQ (applied[ParamRowNumber::strip (2, ParamRowNumber::program)], 847);
}

TEST_F (PlugBankTest, TheEdmPresetAppliesToAnEmptyArrayInRecordOrder)
{
    // Applied to an empty array, a record appends its values in stored order: sixteen program
    // numbers, then eight more values.
    juce::Array<int> values;
    bank.applyRecord (recordOf (bank.records, 0), values);

    EXPECT_EQ (values, juce::Array<int> ({ 36, 54, 847, 821, 825, 145, 713, 92, 47, 869, 932, 943, 990, 409, 257, 573,
                                           1, 1, 0, 0, 0, 0, 0, 0 }));
}

TEST_F (PlugBankTest, TheEmptyArrangementHoldsProgramOneOnEveryChannelAndADashedName)
{
    juce::Array<int> values;
    bank.applyRecord (recordOf (bank.records, 63), values);

    juce::Array<int> expected;
    expected.insertMultiple (0, 1, 16);
    expected.addArray (juce::Array<int> ({ 0, 0, 0, 0, 0, 32512, 0, 64 }));
    EXPECT_EQ (values, expected);
    EXPECT_EQ (bank.getName (63), juce::String::repeatedString ("-", 24));
}

TEST_F (PlugBankTest, BuildingKeepsTheReservedBytesOfTheWorkingCopy)
{
    // The first build of slot 5 takes byte 100 from records, but the second keeps 0xAB after
    // records is changed to 0xCD, so builds work on a kept copy. Applying a record replaces that
    // copy, and its byte 200 shows up in the next build.
    auto* records = static_cast<juce::uint8*> (bank.records.getData());
    records[300 * 5 + 100] = 0xAB;

    juce::MemoryBlock first, second;
    bank.buildRecord (first, liveRows(), "One", 5);
    records[300 * 5 + 100] = 0xCD;
    bank.buildRecord (second, liveRows(), "Two", 5);

    EXPECT_EQ (byteAt (first, 100), 0xAB);
    EXPECT_EQ (byteAt (second, 100), 0xAB) << "the second build works on the first one's copy";

    juce::MemoryBlock appliedRecord (300, true);
    static_cast<juce::uint8*> (appliedRecord.getData())[200] = 0x77;
    auto rows = liveRows();
    bank.applyRecord (appliedRecord, rows);

    juce::MemoryBlock third;
    bank.buildRecord (third, rows, "Three", 5);
    EXPECT_EQ (byteAt (third, 200), 0x77);
}
