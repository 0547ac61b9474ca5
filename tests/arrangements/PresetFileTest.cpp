/*
 * Checks FxpFile's conversion between one 300-byte record of an arrangement bank and a 387-byte
 * preset file. A preset is built from a slot, written over an older file, and read back into
 * another slot; only that slot changes. Reads succeed only for a whole chunk whose marker starts
 * within reach, and fail without touching the bank for missing files, folders and an empty path.
 */
#include <gtest/gtest.h>

#include "arrangements/FxpFile.h"
#include "core/BuiltInPresets.h"
#include "core/VelmarAudioProcessor.h"
#include "support/ByteList.h"
#include "support/ScopedTempHome.h"

namespace
{
    using Bytes = std::vector<juce::uint8>;


    // The default bank with record 7 made distinctive: a full 24-character name
    // and every other byte counting.
    juce::MemoryBlock bankWithDistinctRecord7()
    {
        auto records = defaultArrangementBank();
        // Record 7 starts at byte 7 * 300 = 2100 of the bank.
        auto* record = static_cast<char*> (records.getData()) + 7 * 300;
        for (int i = 0; i < 300; ++i)
            record[i] = (char) (i * 7 + 1);
        // The name fills all 24 bytes, so the preset's 23 name bytes show that the 24th is
        // dropped.
        memcpy (record, "Twenty-four characters!!", 24);
        return records;
    }

    // A zero-filled block of `size` bytes with the 27-byte marker and 300 bytes of `recordFill`
    // copied at `markerOffset`.
    juce::MemoryBlock arrangementChunkAt (int markerOffset, int size, juce::uint8 recordFill)
    {
        juce::MemoryBlock data ((size_t) size, true);
        juce::MemoryBlock chunk ("ZT6PluginSettingsVersion100", 27);
        juce::MemoryBlock record (300);
        record.fillWith (recordFill);
        chunk.append (record.getData(), 300);
        // The copy is cut at the block's end: a marker at 299 in 625 bytes keeps 326 of the
        // chunk's 327 bytes, one short.
        data.copyFrom (chunk.getData(), markerOffset, juce::jmin ((size_t) size - (size_t) markerOffset, chunk.getSize()));
        return data;
    }

    class PresetFileTest : public ::testing::Test
    {
    protected:
        ScopedTempHome home;
        juce::MemoryBlock records = bankWithDistinctRecord7();
    };
}

TEST_F (PresetFileTest, APresetOfASlotHoldsItsRecordAndItsFirst23NameBytes)
{
    const auto preset = FxpFile::fromRecord (records, 7);

    ASSERT_EQ (preset.getSize(), 387u);
    EXPECT_EQ (bytesIn (preset, 0, 28), (Bytes { 'C', 'c', 'n', 'K', 0, 0, 1, 0x7B, 'F', 'P', 'C', 'h', 0, 0, 0, 1,
                                               'B', 'Z', 'T', '6', 0, 0, 0, 0x64, 0, 0, 9, 0x0A }));
    EXPECT_EQ (bytesIn (preset, 28, 23), bytesIn (records, 7 * 300, 23)) << "the record's name bytes, unchanged";
    EXPECT_EQ (bytesIn (preset, 51, 5), Bytes (5, 0));
    EXPECT_EQ (bytesIn (preset, 56, 4), (Bytes { 0, 0, 1, 0x47 }));
    EXPECT_EQ (bytesIn (preset, 60, 27), bytesOfText ("ZT6PluginSettingsVersion100"));
    // The preset ends with the slot's whole record, so 87 + 300 = 387 bytes.
    EXPECT_EQ (bytesIn (preset, 87, 300), bytesIn (records, 7 * 300, 300));
    // The bank holds 64 records (20 + 1 + 43 are checked below), so slot 64 is past its end.
    EXPECT_TRUE (FxpFile::fromRecord (records, 64).isEmpty()) << "no such slot";
}

TEST_F (PresetFileTest, APresetSavedFromOneSlotAndLoadedIntoAnotherCopiesTheRecord)
{
    const auto file = home.home().getChildFile ("slot7.fxp");
    ASSERT_TRUE (file.replaceWithText (juce::String::repeatedString ("an older and longer file ", 100)));

    ASSERT_TRUE (FxpFile::writeRecordFile (file, records, 7));
    // The older text was 25 * 100 = 2500 bytes; the file must shrink to 387, not keep a tail.
    EXPECT_EQ (file.getSize(), 387) << "the old file is replaced entirely";

    auto loaded = defaultArrangementBank();
    ASSERT_TRUE (FxpFile::readFileIntoRecord (file, loaded, 20));

    EXPECT_EQ (bytesIn (loaded, 20 * 300, 300), bytesIn (records, 7 * 300, 300)) << "name included";
    // Slots 0 to 19 and 21 to 63 keep their default bytes.
    EXPECT_EQ (bytesIn (loaded, 0, 20 * 300), bytesIn (defaultArrangementBank(), 0, 20 * 300));
    EXPECT_EQ (bytesIn (loaded, 21 * 300, 43 * 300), bytesIn (defaultArrangementBank(), 21 * 300, 43 * 300));
}

TEST_F (PresetFileTest, OnlyAWholeChunkWithinReachIsRead)
{
    struct Case { const char* what; juce::MemoryBlock data; bool read; };
    const Case cases[] =
    {
        { "a 299-byte file",                   arrangementChunkAt (0, 299, 0x11),   false },
        { "the marker at 300",                 arrangementChunkAt (300, 700, 0x11), false },
        { "320 bytes, the marker at 0",        arrangementChunkAt (0, 320, 0x11),   false },
        { "the marker at 299, chunk whole",    arrangementChunkAt (299, 626, 0x11), true },
        { "the marker at 299, one byte short", arrangementChunkAt (299, 625, 0x11), false },
        { "a bare chunk",                      arrangementChunkAt (0, 327, 0x11),   true },
    };

    for (auto& c : cases)
    {
        auto bank = defaultArrangementBank();

        EXPECT_EQ (FxpFile::readIntoRecord (c.data, bank, 3), c.read) << c.what;
        // A refused read leaves slot 3 as the default bank's bytes 900 to 1199.
        EXPECT_EQ (bytesIn (bank, 3 * 300, 300), c.read ? Bytes (300, 0x11) : bytesIn (defaultArrangementBank(), 900, 300)) << c.what;
    }
}

TEST_F (PresetFileTest, MissingFilesAndFoldersReadNothing)
{
    home.home().getChildFile ("folder.fxp").createDirectory();

    // A missing file, a folder named like a preset and an empty path all fail alike.
    for (auto file : { home.home().getChildFile ("missing.fxp"), home.home().getChildFile ("folder.fxp"), juce::File() })
    {
        auto bank = defaultArrangementBank();
        EXPECT_FALSE (FxpFile::readFileIntoRecord (file, bank, 0)) << file.getFullPathName();
        EXPECT_EQ (bank, defaultArrangementBank());
    }
}

TEST_F (PresetFileTest, TheCurrentArrangementFileOfAnInstanceReads)
{
    juce::MemoryBlock current;

    {
        // The processor is gone before the file is checked, so the file must exist once the
        // instance ends.
        VelmarAudioProcessor processor;
        processor.getCurrentProgramStateInformation (current);
    }

    const auto file = home.pluginFile ("preset.zt6arr");
    ASSERT_TRUE (file.existsAsFile());

    ASSERT_TRUE (FxpFile::readFileIntoRecord (file, records, 9));
    // In the current state, the record follows the 27-byte marker.
    EXPECT_EQ (bytesIn (records, 9 * 300, 300), bytesIn (current, 27, 300));
}
