/*
 * Checks the ZT5Class object container and ObjMasterClass. The tests cover the state a new
 * container starts in and which BankStore storeForType returns for each type code. They also check
 * that replacing slots and loading non-bank types leave the stores empty, and how the master
 * object sorts dump parts into its four blocks.
 */
#include <gtest/gtest.h>

#include "objects/ObjectTypeCode.h"
#include "objects/ZT5Class.h"
#include "objects/BankImageFixture.h"

TEST (ObjectContainer, StartsWithEmptyStoresAndSixteenEditBuffers)
{
    ZT5Class objects;

    ASSERT_EQ (objects.editBuffers.size(), 16);

    for (auto* buffer : objects.editBuffers)
        EXPECT_TRUE (buffer->image.isEmpty());

    EXPECT_EQ (objects.currentSetup, 1);

    // These are the eleven type codes that have a store. Slots from 0 to 8192 all read as empty,
    // with no bytes and no name, the edge slots included.
    for (const int type : { 103, 112, 133, 138, 149, 155, 156, 158, 163, 164, 168 })
    {
        auto* store = objects.storeForType (type);
        ASSERT_NE (store, nullptr) << type;

        for (const int slot : { 0, 1, 2, 8191, 8192 })
        {
            EXPECT_EQ (store->copySlot (slot).getSize(), 0u) << type;
            EXPECT_TRUE (store->slotName (slot).isEmpty()) << type;
        }
    }

    EXPECT_EQ (objects.getNumChildComponents(), 6);
    EXPECT_FALSE (objects.isVisible());
}

TEST (ObjectContainer, EachTypeCodeHasItsOwnStoreAndFxPresetsHaveNone)
{
    ZT5Class objects;

    // Three stores are reached through pointers (programBank, setupBank, fxChains); the other
    // eight are members of the container.
    const std::pair<int, BankStore*> stores[] =
    {
        { ObjectTypeCode::intonationTable, &objects.intonations.bankStore },
        { ObjectTypeCode::song,            &objects.songs.bankStore },
        { ObjectTypeCode::keymap,          &objects.keyMaps.bankStore },
        { ObjectTypeCode::program,         &objects.programBank->bankStore },
        { ObjectTypeCode::alg,             &objects.algs.bankStore },
        { ObjectTypeCode::setup,           &objects.setupBank->bankStore },
        { ObjectTypeCode::fxChain,         &objects.fxChains->bankStore },
        { ObjectTypeCode::sample,          &objects.samples.bankStore },
        { ObjectTypeCode::shiftPattern,    &objects.shiftPatterns.bankStore },
        { ObjectTypeCode::velocityPattern, &objects.velocityPatterns.bankStore },
        { ObjectTypeCode::arp,             &objects.arps.bankStore },
    };

    for (auto& [type, store] : stores)
        EXPECT_EQ (objects.storeForType (type), store) << type;

    // fxPreset has no store. Codes outside the table also give nullptr, including 137, which lies
    // between two listed codes.
    for (const int type : { (int) ObjectTypeCode::fxPreset, 0, -1, 137, 200, 16383 })
        EXPECT_EQ (objects.storeForType (type), nullptr) << type;
}

TEST (ObjectContainer, TheEightUnloadedStoresIgnoreReplacedSlots)
{
    ZT5Class objects;

    // In these eight stores replaceSlot keeps nothing: no bytes, no name, and the store's image
    // stays empty.
    for (auto* store : { &objects.keyMaps.bankStore, &objects.arps.bankStore, &objects.intonations.bankStore,
                         &objects.shiftPatterns.bankStore, &objects.velocityPatterns.bankStore,
                         &objects.algs.bankStore, &objects.samples.bankStore, &objects.songs.bankStore })
    {
        store->replaceSlot (1, bytesOf (namedObject ("Received", 40)), "name", 4);
        EXPECT_EQ (store->copySlot (1).getSize(), 0u);
        EXPECT_TRUE (store->slotName (1).isEmpty());
        EXPECT_TRUE (imageOf (*store).isEmpty());
    }
}

TEST (ObjectContainer, LoadingAnyOtherTypeThanTheThreeBanksChangesNothing)
{
    ZT5Class objects;

    // loadFactoryBank for these types, or for code 0, puts nothing into any of the eleven stores.
    for (const int type : { (int) ObjectTypeCode::song, (int) ObjectTypeCode::keymap, (int) ObjectTypeCode::fxPreset, 0 })
        objects.loadFactoryBank (type);

    for (const int type : { 103, 112, 133, 138, 149, 155, 156, 158, 163, 164, 168 })
        EXPECT_TRUE (imageOf (*objects.storeForType (type)).isEmpty()) << type;
}

TEST (MasterBlocks, StartAsZerosAndTakeEachDumpPartIntoItsBlock)
{
    ObjMasterClass master;

    // Blocks are numbered 1 to 4 and each starts as 200 zero bytes; numbers 0 and 5 give empty
    // blocks.
    for (int number = 1; number <= 4; ++number)
        EXPECT_EQ (master.copyOfBlock (number), juce::MemoryBlock (200, true)) << number;

    EXPECT_TRUE (master.copyOfBlock (0).isEmpty());
    EXPECT_TRUE (master.copyOfBlock (5).isEmpty());

    // Dump part 0 goes to block 3, part 1 to block 2, part 2 to block 1 and part 3 to block 4.
    const std::pair<int, int> blockOfPart[] = { { 0, 3 }, { 1, 2 }, { 2, 1 }, { 3, 4 } };

    for (auto [part, block] : blockOfPart)
    {
        // A new master for each part keeps one dump out of the next check. The block that takes
        // the dump then holds its 9 bytes in place of the 200 zeros.
        ObjMasterClass fresh;
        const juce::MemoryBlock dump ("dump-data", 9);
        fresh.storeDump (part, dump);

        for (int number = 1; number <= 4; ++number)
            EXPECT_EQ (fresh.copyOfBlock (number), number == block ? dump : juce::MemoryBlock (200, true))
                << "part " << part << " block " << number;
    }

    // Parts outside 0 to 3 are dropped, and every block keeps its 200 bytes.
    for (const int part : { -1, 4, 7 })
    {
        master.storeDump (part, juce::MemoryBlock ("x", 1));

        for (int number = 1; number <= 4; ++number)
            EXPECT_EQ (master.copyOfBlock (number).getSize(), 200u);
    }
}
