/*
 * Tests how a setup bank loads a stored setup into the multi and walks it into a 462-byte common
 * block and up to 16 zones. Inputs are factory setups and SetupFixture images whose zone offsets
 * and sizes are known beforehand. After loadSetupIntoMulti the multi holds the whole image,
 * zoneOffsets, zoneSizes, a common object and one zone object per walked zone. Their getters read
 * entry, list and common fields by numeric id. Further tests fix what happens on empty slots,
 * controller lists starting with controller 1, counts beyond the image and images too short to
 * walk.
 */
#include <gtest/gtest.h>

#include "objects/ObjSetupBankClass.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ZT5Class.h"
#include "objects/BankImageFixture.h"
#include "objects/SetupFixture.h"
#include "support/ScopedTempHome.h"

namespace
{
    juce::MemoryBlock slice (const juce::MemoryBlock& bytes, juce::int64 offset, juce::int64 size)
    {
        // Copies size bytes from offset; callers keep offset + size within the block.
        return { static_cast<const char*> (bytes.getData()) + offset, (size_t) size };
    }

    int byteAt (const juce::MemoryBlock& bytes, juce::int64 position)
    {
        // Reads the byte as unsigned, 0..255.
        return static_cast<const juce::uint8*> (bytes.getData())[position];
    }

    // A setup store holding the given setups in slots 1..slotCount.
    struct SetupStoreFixture
    {
        explicit SetupStoreFixture (const std::map<int, juce::MemoryBlock>& setups, int slotCount = 6)
        {
            // Slots absent from setups stay empty, which the empty-slot test relies on for slot 3.
            loadObjects (bank.bankStore, ObjectTypeCode::setup, slotCount, setups, slotCount - 1);
        }

        ObjSetupBankClass bank;
        ObjMultiClass multi;
    };

    std::vector<TestZone> fourZones()
    {
        // Each zone differs from the default in its own way. Zone 0 starts its controllers with 1;
        // zone 1 uses every tag size and the byte-counted run. Zone 2 carries five extra
        // program-block bytes and four controllers; zone 3's first list is only placeholders.
        std::vector<TestZone> zones (4);
        zones[0].controllers = { 1, 7, 10 };
        zones[1].tags = { 0, 1, 2, 3, 4, 5, 0xFFFFFFFF, 0 };
        zones[1].byteCountedChain = true;
        zones[2].programBlockExtra = 5;
        zones[2].controllers = { 1, 7, 10, 11 };
        zones[3].firstList = { false, false };
        return zones;
    }
}

TEST (SetupInEdit, FactorySetupsWalkToFourZonesThatEachBeginWithTheZoneHead)
{
    ScopedTempHome home;
    ZT5Class objects;
    objects.loadFactoryBank (ObjectTypeCode::setup);
    objects.loadFactoryBank (ObjectTypeCode::program);

    int setupsSeen = 0;

    // Every slot up to 8191 is tried. The program bank is loaded too, so each zone's program can
    // be looked up by name.
    for (int slot = 1; slot <= 8191; ++slot)
    {
        const auto stored = objects.setupBank->bankStore.copySlot (slot);

        if (stored.isEmpty())
            continue;

        ++setupsSeen;
        objects.setupBank->loadSetupIntoMulti (slot, *objects.multi);
        const auto& multi = *objects.multi;

        ASSERT_EQ (byteAt (multi.image, 67), 4) << slot;
        EXPECT_EQ (multi.zoneOffsets[0], 462) << slot;

        for (int i = 0; i < 4; ++i)
        {
            const int offset = multi.zoneOffsets[i];
            EXPECT_EQ (byteAt (multi.image, offset), 0x03) << slot << " zone " << i;
            EXPECT_EQ (byteAt (multi.image, offset + 1), 0x1B) << slot << " zone " << i;

            // Zones lie back to back: each starts where the previous one ends.
            if (i > 0)
                EXPECT_EQ (offset, multi.zoneOffsets[i - 1] + multi.zoneSizes[i - 1]) << slot << " zone " << i;

            // The zone's copy is its bytes in the setup; its program is one of the bank's.
            const auto& zone = *multi.zones[i];
            EXPECT_TRUE (zone.image == slice (multi.image, offset, multi.zoneSizes[i])) << slot << " zone " << i;
            // The program number is read high byte first from the two bytes at programBlockOffset
            // + 16.
            const int program = byteAt (zone.image, zone.programBlockOffset + 16) << 8 | byteAt (zone.image, zone.programBlockOffset + 17);
            EXPECT_FALSE (objects.programBank->programName (program).isEmpty()) << slot << " zone " << i;
        }

        // Only the carried trailer lies behind the last zone.
        const auto behindZones = (int) multi.image.getSize() - (multi.zoneOffsets[3] + multi.zoneSizes[3]);
        EXPECT_GE (behindZones, 8) << slot;
        EXPECT_LE (behindZones, 200) << slot;
        EXPECT_EQ (multi.common->image, slice (stored, 0, 462)) << slot;
    }

    // A factory bank that loaded nothing would pass every check above, so a minimum count of
    // setups is required.
    EXPECT_GT (setupsSeen, 50);
}

TEST (SetupInEdit, WalkFindsZonesOverPlaceholdersTagsAndBothKindsOfProgramChain)
{
    const auto setup = setupObject (fourZones());
    SetupStoreFixture store ({ { 2, setup.bytes } });
    store.bank.loadSetupIntoMulti (2, store.multi);

    // The offset and size lists always hold 16 entries, and those past the zone count are 0.
    ASSERT_EQ (store.multi.zoneOffsets.size(), 16);

    for (int i = 0; i < 16; ++i)
    {
        EXPECT_EQ (store.multi.zoneOffsets[i], i < 4 ? setup.zoneOffsets[(size_t) i] : 0) << i;
        EXPECT_EQ (store.multi.zoneSizes[i], i < 4 ? setup.zoneSizes[(size_t) i] : 0) << i;
    }

    for (int i = 0; i < 4; ++i)
    {
        const auto& zone = *store.multi.zones[i];
        EXPECT_EQ ((juce::int64) zone.image.getSize(), setup.zoneSizes[(size_t) i]) << i;
        EXPECT_EQ (zone.entryBase, 35) << i;
        // The tail lies 56 bytes plus 4 per controller before the zone's end: 72 bytes for zone 2
        // with its four controllers.
        EXPECT_EQ (zone.tailOffset, zone.image.getSize() - 56 - 4 * fourZones()[(size_t) i].controllers.size()) << i;
        // The 0x1234 word written at tail + 45 is found again, read high byte first.
        EXPECT_EQ (byteAt (zone.image, zone.tailWordOffset) << 8 | byteAt (zone.image, zone.tailWordOffset + 1), 0x1234) << i;
        // Program 1 leaves 1 in the low byte of the program word.
        EXPECT_EQ (byteAt (zone.image, zone.programBlockOffset + 17), 1) << i;
    }
}

TEST (SetupInEdit, AControllerListThatBeginsWithControllerOneIsRotatedOnceAndStaysSo)
{
    auto zones = fourZones();
    zones[1].controllers = { 7, 1, 10 };
    zones[3].controllers = { 1, 7 };
    const auto setup = setupObject (zones);

    // Every list entry is (0, controller, value, 0xFF) with a value that
    // follows the controller, so the rotated setup is the one built rotated.
    auto rotatedZones = zones;
    // Controller 1 at the front moves behind the next two entries. {1, 7, 10} becomes {7, 10, 1},
    // {1, 7, 10, 11} becomes {7, 10, 1, 11} and {1, 7} becomes {7, 1}. Zone 1's {7, 1, 10} does
    // not start with 1 and stays as it is.
    rotatedZones[0].controllers = { 7, 10, 1 };
    rotatedZones[2].controllers = { 7, 10, 1, 11 };
    rotatedZones[3].controllers = { 7, 1 };
    const auto rotated = setupObject (rotatedZones);

    SetupStoreFixture store ({ { 1, setup.bytes } });
    store.bank.loadSetupIntoMulti (1, store.multi);

    // Each further locateZones pass must leave both the whole image and every zone copy unchanged,
    // since no rotated list starts with 1 any more.
    for (int walk = 0; walk < 3; ++walk)
    {
        EXPECT_TRUE (store.multi.image == rotated.bytes) << "walk " << walk;

        for (int i = 0; i < 4; ++i)
            EXPECT_TRUE (store.multi.zones[i]->image == rotated.zone (i))
                << "walk " << walk << " zone " << i;

        store.multi.locateZones();
    }

    // A zone given on its own is rotated the same way.
    ObjMultiClass multi;
    // setImage on its own applies the same rotation to a zone that was never part of a walk.
    multi.zones[5]->setImage (setup.zone (0));
    EXPECT_TRUE (multi.zones[5]->image == rotated.zone (0));
}

TEST (SetupInEdit, ZoneGettersReadTheFieldsOfEachListEntry)
{
    TestZone described;
    described.firstList = { true, false, true, true };
    described.secondList = { true, false, true, true, true, true, true };
    // Two zones, so the zone under test is zone 1, whose entries begin only after all of zone 0.
    const auto setup = setupObject ({ described, described });
    SetupStoreFixture store ({ { 1, setup.bytes } });
    store.bank.loadSetupIntoMulti (1, store.multi);
    const auto& zone = *store.multi.zones[1];

    ASSERT_EQ (zone.entryCount, 4);
    ASSERT_EQ (zone.listCount, 7);

    for (int k = 0; k < 4; ++k)
    {
        // A placeholder is three bytes; only its field 7 is its own.
        if (! described.firstList[(size_t) k])
        {
            EXPECT_EQ (zone.getEntryParameter (10 * k + 7), -1) << "entry " << k;
            continue;
        }

        // Entry ids are 10 × entry + field. Fields with no byte written read 0, as firstListValue
        // returns.
        for (int f = 0; f < 10; ++f)
            EXPECT_EQ (zone.getEntryParameter (10 * k + f), firstListValue (k, f)) << "entry " << k << " field " << f;
    }

    for (int k = 0; k < 7; ++k)
    {
        if (! described.secondList[(size_t) k])
        {
            EXPECT_EQ (zone.getListParameter (100 * k + 7), -1) << "entry " << k;
            continue;
        }

        // Field 19 reads the byte of field 8.
        for (int f = 0; f < 100; ++f)
            EXPECT_EQ (zone.getListParameter (100 * k + f), secondListValue (k, f == 19 ? 8 : f)) << "entry " << k << " field " << f;
    }

    // 40, 41 and 47 name entry 4 of a four-entry list, and 1000 names entry 100. No negative id
    // names any entry, so all of these read 0.
    for (const int id : { 40, 41, 47, 1000, -1, -10 })
        EXPECT_EQ (zone.getEntryParameter (id), 0) << id;

    // 700 and 707 name entry 7 of a seven-entry list.
    for (const int id : { 700, 707, 5000, -1, -100 })
        EXPECT_EQ (zone.getListParameter (id), 0) << id;
}

TEST (SetupInEdit, CommonParametersComeFromTheirBytes)
{
    auto setup = setupObject (fourZones());
    auto* bytes = static_cast<juce::uint8*> (setup.bytes.getData());

    // Ids 3000 + i read zone i's bytes 70 + i and 86 + i. The test expects 0 when byte 70 + i is
    // 0, 8 from 5 and 3, and 250 from the unsigned 200 and 50.
    bytes[70] = 0;    bytes[86] = 9;      // zone 0 off, whatever byte 86 holds
    bytes[71] = 5;    bytes[87] = 3;
    bytes[85] = 200;  bytes[101] = 50;    // zone 15: unsigned bytes
    // 3100 + i reads the byte at 199 + 2i unsigned. 3162 and 3164 read the words at 294 and 296
    // high byte first, and 3167..3175 read single bytes from 301 on.
    bytes[199 + 2 * 4] = 0xF0;
    bytes[294] = 0xFF; bytes[295] = 0x38;  // -200
    bytes[296] = 0x01; bytes[297] = 0x02;
    bytes[301] = 0x81; bytes[307] = 7; bytes[309] = 8; bytes[312] = 9; bytes[313] = 10;
    bytes[231 + 2 * 15] = 99;
    // 3300 + i and 3400 + i read signed words at 102 + 2i and 134 + 2i, so 0xFF 0xFE gives -2 and
    // 0x00 0x7F gives 127.
    bytes[102 + 2 * 3] = 0xFF; bytes[103 + 2 * 3] = 0xFE;
    bytes[134 + 2 * 15] = 0x00; bytes[135 + 2 * 15] = 0x7F;

    SetupStoreFixture store ({ { 1, setup.bytes } });
    store.bank.loadSetupIntoMulti (1, store.multi);
    const auto& common = *store.multi.common;

    const std::pair<int, int> cases[] =
    {
        { 3000, 0 }, { 3001, 8 }, { 3015, 250 }, { 3104, 0xF0 }, { 3162, -200 }, { 3164, 0x0102 },
        { 3167, 0x81 }, { 3171, 7 }, { 3173, 8 }, { 3174, 9 }, { 3175, 10 }, { 3215, 99 }, { 3303, -2 },
        { 3415, 127 }, { 3016, 0 }, { 3116, 0 }, { 3163, 0 }, { 3500, 0 }, { 2999, 0 }, { -3000, 0 }, { 0, 0 },
    };

    for (auto [id, expected] : cases)
        EXPECT_EQ (common.getParameter (id), expected) << id;

    EXPECT_TRUE (common.newLayout);
}

TEST (SetupInEdit, LoadingAnEmptySlotEmptiesTheSetupAndZeroesTheCommonBlock)
{
    const auto fourZoneSetup = setupObject (fourZones());
    const auto twoZoneSetup = setupObject ({ TestZone(), TestZone() }, -1, "Two Zones");
    SetupStoreFixture store ({ { 1, fourZoneSetup.bytes }, { 2, twoZoneSetup.bytes } });

    store.bank.loadSetupIntoMulti (1, store.multi);
    const auto zoneThree = store.multi.zones[3]->image;

    // Zones past the new setup's count keep the images they had.
    store.bank.loadSetupIntoMulti (2, store.multi);
    EXPECT_EQ (store.multi.zones[1]->image, twoZoneSetup.zone (1));
    EXPECT_EQ (store.multi.zones[3]->image, zoneThree);

    // Slot 3 holds nothing.
    store.bank.loadSetupIntoMulti (3, store.multi);
    EXPECT_TRUE (store.multi.image.isEmpty());
    // The common block is reset to 462 zero bytes rather than kept.
    EXPECT_EQ (store.multi.common->image, juce::MemoryBlock (462, true));
    EXPECT_EQ (store.multi.zones[3]->image, zoneThree);

    for (int i = 0; i < 16; ++i)
        EXPECT_EQ (store.multi.zoneOffsets[i], 0) << i;
}

// Setups come from data files and from the instrument: a walk holds on any bytes.
TEST (SetupInEdit, MalformedSetupsAreWalkedWithinTheirBytes)
{
    // A zone count above 16 walks the 16 zones that exist.
    {
        std::vector<TestZone> zones (17);
        // The count byte claims 200 zones while 17 were built.
        const auto setup = setupObject (zones, 200);
        SetupStoreFixture store ({ { 1, setup.bytes } });
        store.bank.loadSetupIntoMulti (1, store.multi);

        ASSERT_EQ (store.multi.zoneOffsets.size(), 16);
        EXPECT_EQ (store.multi.zoneOffsets[15], setup.zoneOffsets[15]);
        EXPECT_EQ (store.multi.zones[15]->image, setup.zone (15));
    }

    // Entry counts far beyond the image end the walk at the image's end.
    {
        auto setup = setupObject (fourZones());
        auto* bytes = static_cast<juce::uint8*> (setup.bytes.getData());
        const auto n = setup.zoneOffsets[0] + 40;
        // Offset 40 of zone 0 is its first list's 32-bit count. 0xFFFFFFFF entries cannot fit in
        // the image.
        bytes[n] = bytes[n + 1] = bytes[n + 2] = bytes[n + 3] = 0xFF;

        SetupStoreFixture store ({ { 1, setup.bytes } });
        store.bank.loadSetupIntoMulti (1, store.multi);
        const auto size = (int) setup.bytes.getSize();

        // Behind the image every byte reads 0: a zone of empty lists, blocks of tag 0 and no controllers.
        for (int i = 1; i < 4; ++i)
        {
            EXPECT_GE (store.multi.zoneOffsets[i], size) << i;
            EXPECT_EQ (store.multi.zoneSizes[i], 261) << i;
        }

        // Zone 0 takes everything from 462 to the image's end, the trailer included.
        EXPECT_EQ (store.multi.zones[0]->image, slice (setup.bytes, 462, size - 462));
        // The bound allows one entry per three bytes, the size of the smallest entry, plus one.
        EXPECT_LE (store.multi.zones[0]->entryCount, (size - 462) / 3 + 1);
        EXPECT_EQ (store.multi.zones[0]->getEntryParameter (2000000000), 0);
        // A zone lying wholly past the image gets an empty image.
        EXPECT_TRUE (store.multi.zones[1]->image.isEmpty());
    }

    // A setup shorter than 1000 bytes is not walked: no zone is taken from it.
    {
        const auto full = setupObject (fourZones());
        // 900 bytes still hold the whole common block and part of zone 0.
        const auto shortSetup = slice (full.bytes, 0, 900);
        SetupStoreFixture store ({ { 1, full.bytes }, { 2, shortSetup } });
        store.bank.loadSetupIntoMulti (1, store.multi);
        const auto zoneZero = store.multi.zones[0]->image;

        store.bank.loadSetupIntoMulti (2, store.multi);
        EXPECT_EQ (store.multi.image, shortSetup);
        // The short image is still taken, but no zone is walked: zone 0 keeps its image from slot
        // 1 and every size is 0.
        EXPECT_EQ (store.multi.zones[0]->image, zoneZero);

        for (int i = 0; i < 16; ++i)
            EXPECT_EQ (store.multi.zoneSizes[i], 0) << i;
    }

    // A zone shorter than 1000 bytes is kept but has no entries.
    {
        ObjMultiClass multi;
        const auto setup = setupObject (fourZones());
        multi.zones[0]->setImage (setup.zone (0));
        ASSERT_GT (multi.zones[0]->entryCount, 0);

        // The first 500 bytes of a zone that had entries.
        const juce::MemoryBlock shortZone (slice (setup.bytes, setup.zoneOffsets[0], 500));
        multi.zones[0]->setImage (shortZone);
        EXPECT_EQ (multi.zones[0]->image, shortZone);
        EXPECT_EQ (multi.zones[0]->entryCount, 0);
        EXPECT_EQ (multi.zones[0]->getEntryParameter (0), 0);
        EXPECT_EQ (multi.zones[0]->getListParameter (0), 0);
    }
}
