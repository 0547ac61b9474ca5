/*
 * Tests how a processor's 64 arrangement records are written as a bank file and read back. Each
 * test starts from the fixture's bank, which holds the counting pattern of seed 1, with program 2
 * current and parameter row 27 set to 99. A load can then be checked against records of another
 * seed and against the values it must leave alone. bytesOf builds the bytes that save writes, and
 * load takes either a file or a block already in memory.
 */
#include <gtest/gtest.h>

#include "arrangements/FxbFile.h"
#include "arrangements/ProcessorBankFile.h"
#include "support/ByteList.h"
#include "support/ProcessorRig.h"

namespace
{
    using Bytes = std::vector<juce::uint8>;


    // Fills the 19200 bytes of 64 records of 300 with (i * 13 + seed) % 251, so each seed gives a
    // bank of its own: seed 1 starts 1, 14, 27 and seed 2 starts 2, 15, 28.
    juce::MemoryBlock countingRecords (int seed)
    {
        juce::MemoryBlock records (19200);
        for (size_t i = 0; i < records.getSize(); ++i)
            records[i] = (char) ((i * 13 + (size_t) seed) % 251);
        return records;
    }

    class BankFileTest : public ::testing::Test
    {
    protected:
        BankFileTest()
        {
            bank().records = countingRecords (1);
            processor.setCurrentProgram (2);
            controller.paramValue.set (27, 99);
            // Clears what the instrument has received so far, so a test can require that a load
            // sends nothing at all.
            rig.instrument.clearReceived();
        }

        PlugBank& bank() { return controller.plugBank; }

        juce::File file (const char* name) const { return rig.home.home().getChildFile (name); }

        // Builds offset zero bytes, then the 25-character marker, then the records, so with offset
        // 199 the marker starts at byte 199.
        juce::MemoryBlock withBankChunkAt (int offset, const juce::MemoryBlock& records) const
        {
            juce::MemoryBlock data ((size_t) offset, true);
            data.append ("ZT6_Plugin_BankVersion100", 25);
            data.append (records.getData(), records.getSize());
            return data;
        }

        std::vector<int> parameterValues() const
        {
            std::vector<int> values;
            for (int row = 0; row < controller.paramValue.size(); ++row)
                values.push_back (controller.paramValue[row]);
            return values;
        }

        ProcessorRig rig;
        VelmarAudioProcessor& processor = *rig.processor;
        MidiCntrState& controller = rig.controller();
    };
}

TEST_F (BankFileTest, ABankFileHoldsTheChunkOfThe64Records)
{
    const auto file = ProcessorBankFile::bytesOf (processor);

    // 185 + 19200 = 19385: 160 bytes come before the 25-byte marker, and the record bytes follow
    // it from byte 185.
    ASSERT_EQ (file.getSize(), 19385u);
    EXPECT_EQ (bytesIn (file, 0, 28), (Bytes { 'C', 'c', 'n', 'K', 0, 0, 0x4B, 0xB1, 'F', 'B', 'C', 'h', 0, 0, 0, 1,
                                             'B', 'Z', 'T', '6', 0, 0, 0, 0x64, 0, 0, 0, 0x40 }));
    EXPECT_EQ (bytesIn (file, 28, 128), Bytes (128, 0));
    EXPECT_EQ (bytesIn (file, 156, 4), (Bytes { 0, 0, 0x4B, 0x19 }));
    EXPECT_EQ (bytesIn (file, 160, 25), bytesOfText ("ZT6_Plugin_BankVersion100"));
    EXPECT_EQ (bytesIn (file, 185, 19200), bytesIn (countingRecords (1)));
}

TEST_F (BankFileTest, ABankSavedAndLoadedBringsBackTheRecordsAndNothingElse)
{
    const auto target = file ("bank.fxb");
    // 3000 copies of a 14-character text make a 42000-byte file, larger than a bank file, so bytes
    // left over past 19385 would show in the size.
    ASSERT_TRUE (target.replaceWithText (juce::String::repeatedString ("older content ", 3000)));
    ASSERT_TRUE (ProcessorBankFile::save (processor, target));
    EXPECT_EQ (target.getSize(), 19385) << "the old file is replaced entirely";

    // Overwrites the records after the save, so only the load can bring back seed 1.
    bank().records = countingRecords (2);
    const auto values = parameterValues();

    ASSERT_TRUE (ProcessorBankFile::load (processor, target));

    EXPECT_EQ (bytesIn (bank().records), bytesIn (countingRecords (1)));
    // Program 2, chosen in the fixture, stays current, the parameters keep their values, and
    // nothing is sent to the instrument.
    EXPECT_EQ (controller.currentArrangement, 2);
    EXPECT_EQ (parameterValues(), values);
    EXPECT_TRUE (rig.receivedBytes().empty());
}

TEST_F (BankFileTest, ABareChunkIsLoadedWhereverItStartsWithinReach)
{
    struct Case { const char* what; juce::MemoryBlock data; bool loaded; };
    // The cases bound the search for the marker: one starting at byte 199 is found and one at 200
    // is not. A bank file or a bare chunk one byte short is refused, and so is an empty block.
    const Case cases[] =
    {
        { "a bare chunk",           withBankChunkAt (0, countingRecords (3)),   true },
        { "the marker at 199",      withBankChunkAt (199, countingRecords (3)), true },
        { "the marker at 200",      withBankChunkAt (200, countingRecords (3)), false },
        { "a bank file cut short",  [this] { auto f = ProcessorBankFile::bytesOf (processor); f.setSize (19384); return f; }(), false },
        { "a chunk cut short",      [] { auto r = countingRecords (3); r.setSize (19199); return r; }(), false },
        { "nothing",                juce::MemoryBlock(),                        false },
    };

    for (auto& c : cases)
    {
        // Restores seed 1 before each case, so a refused load can be seen to leave the records
        // untouched.
        bank().records = countingRecords (1);

        EXPECT_EQ (ProcessorBankFile::load (processor, c.data), c.loaded) << c.what;
        EXPECT_EQ (bytesIn (bank().records), bytesIn (countingRecords (c.loaded ? 3 : 1))) << c.what;
    }
}

TEST_F (BankFileTest, TheInstancesOwnBankFileLoads)
{
    {
        // This processor holds a seed 4 bank, and ending it at the close of the block writes that
        // bank to the plug-in's own bank file in the rig's home.
        VelmarAudioProcessor other;
        other.controller.plugBank.records = countingRecords (4);
    }   // an instance writes its bank as it ends

    const auto own = rig.home.pluginFile ("preset bank.zt6arrbank");
    ASSERT_TRUE (own.existsAsFile());
    ASSERT_TRUE (ProcessorBankFile::load (processor, own));
    EXPECT_EQ (bytesIn (bank().records), bytesIn (countingRecords (4)));
}

TEST_F (BankFileTest, MissingFilesAndFoldersLoadNothing)
{
    file ("folder.fxb").createDirectory();

    // A path with no file, a folder and a default File with an empty path all fail, and the seed 1
    // records stay in place.
    for (auto path : { file ("missing.fxb"), file ("folder.fxb"), juce::File() })
    {
        EXPECT_FALSE (ProcessorBankFile::load (processor, path)) << path.getFullPathName();
        EXPECT_EQ (bytesIn (bank().records), bytesIn (countingRecords (1)));
    }
}
