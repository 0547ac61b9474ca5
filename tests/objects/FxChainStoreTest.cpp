/*
 * Checks how an ObjFXChainClass reads FX chain objects from its bank store and sorts them by
 * effect category. ChainStoreFixture encodes each TestChain with fxChainObject and loads the
 * objects into the store's bankStore. parseChain then sets effectCount, labelOffset and effectIds
 * for one slot, and parseChainLabels reads from that offset. buildCategoryIndex walks the chains,
 * fills categoryLists, eqList and effectCodes, and sets categoryIndexBuilt, so later calls leave
 * the lists as they are.
 */
#include <gtest/gtest.h>

#include "objects/FxEffectCodeTable.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ZT5Class.h"
#include "objects/BankImageFixture.h"
#include "objects/FxChainFixture.h"
#include "support/ScopedTempHome.h"

namespace
{
    // An FX chain store holding the given chains in slots 1..slotCount.
    struct ChainStoreFixture
    {
        // Slots that are not in the map get no object, and the tests use them as empty slots.
        explicit ChainStoreFixture (const std::map<int, TestChain>& chains, int slotCount = 12)
        {
            std::map<int, juce::MemoryBlock> objects;

            for (auto& [slot, chain] : chains)
                objects[slot] = fxChainObject (chain);

            loadObjects (store.bankStore, ObjectTypeCode::fxChain, slotCount, objects, slotCount - 1);
        }

        // Copies the store's ID entries into a std::vector so EXPECT_EQ can compare all of them at
        // once and print them on failure.
        std::vector<int> effectIds() const
        {
            std::vector<int> ids;
            for (auto id : store.effectIds)
                ids.push_back (id);
            return ids;
        }

        ObjFXChainClass store;
    };

    // Turns a juce::Array into a std::vector so gtest can compare and print it.
    std::vector<int> listed (const juce::Array<int>& list)
    {
        return { list.begin(), list.end() };
    }

    // Indices into the 16 category lists; the tests walk lists 0 to 15 with these names.
    enum { reverb, chorus, flanger, phaser, tremolo, panner, organ, delay, echo, distortion,
           compressor, enhancer, filter, drums, pitcher, guitar };
}

TEST (FxChainStore, ParsingFindsTheEffectsAndWhereTheLabelsBegin)
{
    // Label offset = marker position + 350 (marker, 348 zeros, count byte) + 8 + 2 × values for
    // each effect. One item puts the marker at 26 + 4 = 30, so this chain gives 30 + 350 + 8 + 2 ×
    // 13 = 414.
    TestChain oneEffect;
    oneEffect.effects = { { 400, 13 } };
    oneEffect.labels = { { 91, "Mix" } };

    TestChain fortyEffects;
    // One item keeps the marker at 30 although forty entries follow, so the entries run past the
    // 32 ID slots.
    fortyEffects.items = 1;
    int fortyLabelOffset = 30 + 350;

    for (int i = 0; i < 40; ++i)
    {
        fortyEffects.effects.push_back ({ 1000 + i, i % 3 });
        // Each entry is an 8-byte head plus two bytes per value; i % 3 gives 0, 1 or 2 values.
        fortyLabelOffset += 8 + 2 * (i % 3);
    }

    TestChain negativeCount = chainOf ({ 4 });
    // A count byte of 0xFF reads as -1, so no entries are walked and the labels begin right after
    // the count byte.
    negativeCount.countByte = 0xFF;

    // Slot 2 has three items, which puts its marker at 26 + 12 = 38. The eleven items of slot 3
    // put it at 70.
    ChainStoreFixture chains ({ { 1, oneEffect }, { 2, chainOf ({ 4, 8, 200 }) }, { 3, chainOf (std::vector<int> (11, 4)) },
                                { 4, fortyEffects }, { 5, negativeCount } });
    auto& store = chains.store;

    struct Case { int slot, effectCount, labelOffset; };
    const Case cases[] =
    {
        { 1, 1, 30 + 350 + 8 + 26 },          // the marker at 30, one effect of 13 values: 414
        { 2, 3, 38 + 350 + 3 * (8 + 8) },
        { 3, 0, 0 },                           // eleven effects: the marker lies past byte 59
        { 4, 40, fortyLabelOffset },
        { 5, -1, 30 + 350 },
        { 6, 0, 0 },                           // an empty slot
        { 0, 0, 0 }, { 99, 0, 0 },
    };

    for (auto& c : cases)
    {
        store.parseChain (c.slot);
        EXPECT_EQ (store.effectCount, c.effectCount) << c.slot;
        EXPECT_EQ (store.labelOffset, c.labelOffset) << c.slot;
        // effectIds keeps 32 entries whatever the slot holds, including empty and out-of-range
        // slots.
        EXPECT_EQ (store.effectIds.size(), 32) << c.slot;
    }

    // Only the 32 ID slots that exist take IDs.
    store.parseChain (4);
    for (int i = 0; i < 32; ++i)
        EXPECT_EQ (store.effectIds[i], 1000 + i) << i;

    // Entries past the parsed ones keep older values.
    store.parseChain (2);
    store.parseChain (1);
    // Slot 2 wrote 4, 8 and 200 over the first three entries, then slot 1 wrote 400 over the
    // first. Entries 3 to 31 still hold slot 4's IDs 1003 to 1031.
    EXPECT_EQ (chains.effectIds(), (std::vector<int> { 400, 8, 200, 1003, 1004, 1005, 1006, 1007, 1008, 1009, 1010,
                                                        1011, 1012, 1013, 1014, 1015, 1016, 1017, 1018, 1019, 1020,
                                                        1021, 1022, 1023, 1024, 1025, 1026, 1027, 1028, 1029, 1030, 1031 }));

    // The labels are the section that begins at the label offset.
    const auto labels = store.parseChainLabels (1);
    EXPECT_EQ (store.labelOffset, 414);
    // Two section words, then 0, id, value and length for the one label, then the three letters of
    // Mix: 4 + 8 + 3 = 15 bytes from 414.
    EXPECT_EQ (labels, store.bankStore.copyRange (1, 414, 4 + 8 + 3));
    // A chain whose effect list is not found has no label section, and neither has an empty slot.
    EXPECT_TRUE (store.parseChainLabels (3).isEmpty());
    EXPECT_TRUE (store.parseChainLabels (6).isEmpty());
}

TEST (FxChainStore, ChainsAreSortedIntoTheCategoriesOfTheirEffectsOnce)
{
    // One item keeps the marker at 30, so all sixteen entries are parsed, yet the chain joins no
    // list.
    TestChain sixteenEffects = chainOf (std::vector<int> (16, 4));
    sixteenEffects.items = 1;

    // Slot 4 holds two reverb IDs and slot 5 an EQ ID, so they show a chain counted once per
    // matching effect and the EQ list. Passing 8121 slots makes slots 8119 and 8120 exist.
    ChainStoreFixture chains ({ { 1, chainOf ({ 4 }) },              // "Rvrb"
                                { 2, chainOf ({ 400 }) },            // "CDly": Chorus and Delay
                                { 3, chainOf ({ 150 }) },            // "Dly "
                                { 4, chainOf ({ 4, 1 }) },           // two reverbs: twice
                                { 5, chainOf ({ 350, 3 }) },         // "EQ  " and "GRvb"
                                { 6, chainOf (std::vector<int> (11, 4)) },   // no effect list
                                { 7, sixteenEffects },               // more than 15 effects
                                { 8, chainOf ({ 1501, 9999, 200, 0 }) },     // IDs without a code
                                { 9, chainOf ({ 297, 500, 53 }) },   // codes of no category
                                { 10, chainOf ({ 454 }) },           // "FRvb": Reverb and Flanger
                                { 8119, chainOf ({ 330, 390 }) },    // "Cmpr", "Kaos"
                                { 8120, chainOf ({ 4 }) } },         // past the sorted slots
                              8121);
    auto& store = chains.store;

    EXPECT_FALSE (store.categoryIndexBuilt);
    store.buildCategoryIndex();
    EXPECT_TRUE (store.categoryIndexBuilt);

    // A slot appears once for each of its effects in a category, so slot 4 is in the reverb list
    // twice. Any list not named here must be empty.
    std::map<int, std::vector<int>> expected
    {
        { reverb, { 1, 4, 4, 5, 10 } }, { chorus, { 2, 8 } }, { flanger, { 10 } }, { delay, { 2, 3 } },
        { distortion, { 8119 } }, { compressor, { 8119 } },
    };

    for (int list = 0; list < 16; ++list)
        EXPECT_EQ (listed (store.categoryLists[list]), expected[list]) << list;

    EXPECT_EQ (listed (store.eqList), std::vector<int> { 5 });
    // Building the index also copies FxEffectCodeTable's bytes into effectCodes.
    EXPECT_EQ (store.effectCodes, FxEffectCodeTable::bytes());

    // The last chain walked is the one parsed.
    EXPECT_EQ (store.effectCount, 2);
    EXPECT_EQ (store.effectIds[1], 390);

    // Built once: a chain stored later joins no list.
    const auto reverbChain = fxChainObject (chainOf ({ 5 }));
    // Slot 11 now holds a reverb chain, but the second build walks nothing because
    // categoryIndexBuilt is already set.
    store.bankStore.replaceSlot (11, reverbChain, nullptr, 0);
    store.buildCategoryIndex();
    EXPECT_EQ (listed (store.categoryLists[reverb]), expected[reverb]);
}

TEST (FxChainStore, FactoryChainsFillTheirCategoriesAndTheEqListHoldsExactlyTheEqChains)
{
    ScopedTempHome home;
    ZT5Class objects;
    objects.loadFactoryBank (ObjectTypeCode::fxChain);
    auto& store = *objects.fxChains;
    store.buildCategoryIndex();

    // Eleven categories have at least one factory chain, while echo and drums have none.
    for (const int list : { reverb, chorus, flanger, phaser, tremolo, panner, organ, delay, distortion,
                            compressor, guitar })
        EXPECT_FALSE (store.categoryLists[list].isEmpty()) << list;

    EXPECT_TRUE (store.categoryLists[echo].isEmpty());
    EXPECT_TRUE (store.categoryLists[drums].isEmpty());

    for (int list = 0; list < 16; ++list)
        EXPECT_TRUE (std::is_sorted (store.categoryLists[list].begin(), store.categoryLists[list].end())) << list;

    std::vector<int> eqChains;

    // Rebuilds eqList by hand. Each sorted slot with an effect ID from 350 to 354 is added once
    // per such effect, in slot order.
    for (int slot = 0; slot < ObjFXChainClass::sortedSlots; ++slot)
    {
        store.parseChain (slot);

        for (int j = 0; j < store.effectCount; ++j)
            if (store.effectIds[j] >= 350 && store.effectIds[j] <= 354)
                eqChains.push_back (slot);
    }

    EXPECT_FALSE (eqChains.empty());
    EXPECT_EQ (listed (store.eqList), eqChains);
}
