/*
 * Loads the built-in factory images for fx chains, programs and setups into BankStore. It checks
 * which slots hold objects, how large objects are and what their names look like. It then walks
 * the bytes of program, setup and fx chain objects to check that their inner sections line up with
 * each other and with the object's end. Reader gives big-endian reads that return 0 outside the
 * object, so a bad walk gives wrong offsets that the asserts catch, rather than reading past the
 * object.
 */
#include <set>
#include <gtest/gtest.h>

#include "objects/BankDataFiles.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ProgramObject.h"
#include "objects/FactoryBankFixture.h"
#include "BinaryData.h"

namespace
{
    struct Reader
    {
        const juce::MemoryBlock& object;

        int at (juce::int64 position) const
        {
            // Bytes outside the object read as 0.
            return (position >= 0 && (size_t) position < object.getSize())
                       ? (int) static_cast<const juce::uint8*> (object.getData())[position] : 0;
        }

        // Big-endian: bytes 0x01 0x02 give 258.
        int be16 (juce::int64 position) const { return at (position) * 256 + at (position + 1); }
        juce::int64 be32 (juce::int64 position) const { return (juce::int64) be16 (position) * 65536 + be16 (position + 2); }
    };

    struct FactoryStore
    {
        explicit FactoryStore (int type)
        {
            // The image and highestSlot come from the bank table for the type.
            const auto& bank = *BankDataFiles::bankOf (type);
            store.loadBankImage (type, juce::MemoryBlock (bank.factoryImage, (size_t) bank.factoryImageSize),
                                 bank.highestSlot);
        }

        BankStore store;
    };

    // Walks a control label section; returns the offset behind it, or -1 when
    // it runs past the object. Collects the label ids.
    juce::int64 walkLabels (const Reader& bytes, juce::int64 section, std::vector<int>& ids)
    {
        // The label count is at section+2. Each label has an 8-byte header with its ID at +2 and
        // the length of the data that follows at +6; a length of 5 moves on 13 bytes.
        const int count = bytes.be16 (section + 2);
        auto position = section + 4;

        for (int i = 0; i < count; ++i)
        {
            ids.push_back (bytes.be16 (position + 2));
            position += 8 + bytes.be16 (position + 6);
        }

        return position <= (juce::int64) bytes.object.getSize() ? position : -1;
    }

    // The zone walk as the setup in edit takes it: where each of the zones ends.
    std::vector<juce::int64> zoneEnds (const Reader& bytes)
    {
        std::vector<juce::int64> ends;
        // The walk starts at offset 462, and the zone count is the byte at 67.
        juce::int64 zone = 462;

        for (int i = 0; i < bytes.at (67); ++i)
        {
            auto p = zone + 43;

            for (auto n = bytes.be32 (zone + 40); n > 0; --n)
                p += bytes.at (p + 3) == 0xFF ? 3 : 53;

            const auto m = bytes.be32 (p + 5);
            p += 8;

            for (auto k = m; k > 0; --k)
                p += bytes.at (p + 4) == 0xFF ? 4 : 157;

            for (int block = 0; block < 8; ++block)
            {
                const auto tag = bytes.be32 (p + 3);
                // Eight blocks follow, each sized by its tag: 0 takes 10 bytes, 1 takes 12, 2
                // takes 21, 3 takes 39, 4 takes 9, and any other tag takes 6.
                p += tag == 0 ? 10 : tag == 1 ? 12 : tag == 2 ? 21 : tag == 3 ? 39 : tag == 4 ? 9 : 6;
            }

            EXPECT_NE (bytes.at (p + 46), 1);
            auto q = p + 56;

            for (int block = 0; block < 3; ++block)
                q += 6 + ((juce::int8) bytes.at (q + 3) > 0 ? bytes.be16 (q + 5) : 0);

            // The next zone starts 56 bytes after q, plus 4 bytes per count in the 16-bit value at
            // q+52.
            zone = q + 56 + 4 * bytes.be16 (q + 52);
            ends.push_back (zone);
        }

        return ends;
    }
}

TEST (FactoryBanks, HoldTheirObjectsInTheInstrumentsSlotsAndSizes)
{
    std::vector<int> fxRuns;
    int runs = 0;

    FactoryStore fxChains (ObjectTypeCode::fxChain);
    const auto fxSlots = filledSlots (fxChains.store);

    for (size_t i = 0; i < fxSlots.size(); ++i)
        runs += (i == 0 || fxSlots[i] != fxSlots[i - 1] + 1) ? 1 : 0;

    EXPECT_EQ (fxSlots.size(), 2719u);
    EXPECT_EQ (runs, 79);
    EXPECT_EQ (fxSlots.front(), 1);
    EXPECT_EQ (fxSlots.back(), 4085);

    FactoryStore programs (ObjectTypeCode::program);
    EXPECT_EQ (filledSlots (programs.store), joined (slotRange (1, 1136), slotRange (2043, 2047)));

    FactoryStore setups (ObjectTypeCode::setup);
    EXPECT_EQ (filledSlots (setups.store), joined (slotRange (1, 50), slotRange (2044, 2047)));

    struct Range { const BankStore& store; int smallest, largest; };
    // The smallest and largest object size in bytes, inclusive, for each bank.
    const Range ranges[] = { { programs.store, 1281, 11621 }, { setups.store, 6810, 18129 }, { fxChains.store, 408, 1241 } };

    for (auto& range : ranges)
    {
        for (const int slot : filledSlots (range.store))
        {
            const auto size = (int) range.store.copySlot (slot).getSize();
            EXPECT_TRUE (size >= range.smallest && size <= range.largest) << slot << ": " << size;

            const auto name = range.store.slotName (slot);
            // Every name is exactly 20 characters and not all blank.
            EXPECT_EQ (name.length(), 20) << slot;
            EXPECT_TRUE (name.trim().isNotEmpty()) << slot;
        }
    }

    EXPECT_EQ (programs.store.programCategory (1), "PIANO");
    EXPECT_EQ (programs.store.programCategory (2047), "FM");
    // Slot 1500 is empty, so it has no category.
    EXPECT_EQ (programs.store.programCategory (1500), "");
}

TEST (FactoryBanks, ProgramsCarryLayersLabelsAndATableOfTheirOwnLabels)
{
    FactoryStore programs (ObjectTypeCode::program);
    std::set<int> layerCounts;

    for (const int slot : filledSlots (programs.store))
    {
        const auto object = programs.store.copySlot (slot);
        const Reader bytes { object };
        const ProgramObject::Bytes view { static_cast<const juce::uint8*> (object.getData()), (juce::int64) object.getSize() };

        // The three bytes after the 20-byte name are the same in every program.
        EXPECT_EQ (juce::String (static_cast<const char*> (object.getData()) + 20, 3), "ZT5") << slot;
        EXPECT_TRUE (bytes.at (30) >= 1 && bytes.at (30) <= 14) << slot;
        layerCounts.insert (bytes.at (60));

        const auto labelSection = ProgramObject::labelSectionOffset (view);
        EXPECT_EQ (bytes.be16 (labelSection), 0x0102) << slot;

        std::vector<int> labelIds;
        const auto table = walkLabels (bytes, labelSection, labelIds);
        // The label walk must end exactly where the table begins. A mismatch ends the whole test,
        // since the table checks depend on this offset.
        ASSERT_EQ (table, ProgramObject::virtualTableOffset (view)) << slot;
        EXPECT_EQ (labelIds.front(), 128) << slot;

        EXPECT_EQ (bytes.be16 (table), 0x0003) << slot;
        const int entries = bytes.be16 (table + 2);
        EXPECT_TRUE (entries >= 4 && entries <= 43) << slot;
        EXPECT_LE (table + ProgramObject::virtualTableSize (view), (juce::int64) object.getSize()) << slot;

        // Table entries are 4 bytes each; where an entry's first byte is 1, its second byte must
        // be one of this program's label IDs.
        for (int e = 0; e < entries; ++e)
            if (bytes.at (table + 4 + 4 * e) == 1)
                EXPECT_NE (std::find (labelIds.begin(), labelIds.end(), bytes.at (table + 5 + 4 * e)), labelIds.end()) << slot;
    }

    // Layer counts run from 1 to 32, and both ends occur in the bank.
    EXPECT_TRUE (layerCounts.count (1) && layerCounts.count (32));
    EXPECT_EQ (*layerCounts.begin(), 1);
    EXPECT_EQ (*layerCounts.rbegin(), 32);
}

TEST (FactoryBanks, SetupsHaveFourWalkableZones)
{
    FactoryStore setups (ObjectTypeCode::setup);

    for (const int slot : filledSlots (setups.store))
    {
        const auto object = setups.store.copySlot (slot);
        const Reader bytes { object };
        ASSERT_EQ (bytes.at (67), 4) << slot;

        const auto ends = zoneEnds (bytes);
        juce::int64 zone = 462;

        for (const auto end : ends)
        {
            // Every zone opens with bytes 0x03 0x1B, and each zone ends after it starts.
            EXPECT_EQ (bytes.at (zone), 0x03) << slot;
            EXPECT_EQ (bytes.at (zone + 1), 0x1B) << slot;
            EXPECT_GT (end, zone) << slot;
            zone = end;
        }

        EXPECT_LE (ends.back(), (juce::int64) object.getSize()) << slot;
    }
}

TEST (FactoryBanks, FxChainsHaveTheirMarkerEffectsAndLabelsUpToTheirEnd)
{
    FactoryStore fxChains (ObjectTypeCode::fxChain);

    for (const int slot : filledSlots (fxChains.store))
    {
        const auto object = fxChains.store.copySlot (slot);
        const Reader bytes { object };

        int marker = 0;
        // Looks for the first offset from 20 to 59 that holds 20 after two zero bytes; if there is
        // none, marker stays 0 and the count check below fails.
        for (int m = 20; m <= 59 && marker == 0; ++m)
            if (bytes.at (m) == 20 && bytes.at (m - 1) == 0 && bytes.at (m - 2) == 0)
                marker = m;

        const int effects = (juce::int8) bytes.at (marker + 349);
        ASSERT_TRUE (effects >= 1 && effects <= 8) << slot;
        // The marker offset depends on the effect count: 3 effects put it at 38.
        EXPECT_EQ (marker, 26 + 4 * effects) << slot;

        juce::int64 position = marker + 350;
        for (int e = 0; e < effects; ++e)
            position += 8 + 2 * bytes.be16 (position + 6);

        std::vector<int> labelIds;
        EXPECT_EQ (bytes.be16 (position), 0x0102) << slot;
        // The label section must end exactly at the end of the object.
        EXPECT_EQ (walkLabels (bytes, position, labelIds), (juce::int64) object.getSize()) << slot;
        EXPECT_FALSE (labelIds.empty()) << slot;
    }
}
