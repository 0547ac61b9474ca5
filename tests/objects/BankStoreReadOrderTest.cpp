/*
 * Checks that the slot offsets BankStore finds do not depend on the order in which slots are first
 * read. Images with a missing marker, decoy markers inside objects, slots out of order, duplicates
 * or a cut are loaded into fresh stores. Each store is read ascending, descending, middle first
 * and shuffled, and every offset is compared with what offsetsFoundSlotAfterSlot finds. The second
 * test replaces slot 3 with an object that holds later slots' markers, once after every slot was
 * read and once before any read. It then requires equal images, equal contents and equal offsets.
 */
#include <algorithm>
#include <functional>
#include <random>
#include <gtest/gtest.h>

#include "objects/BankStore.h"
#include "objects/ObjectTypeCode.h"
#include "objects/BankImageFixture.h"

// The store searches a slot's marker only when a reader first asks for the
// slot. What it finds must not depend on which slots were asked for first.
namespace
{
    struct ImageCase
    {
        const char* name;
        std::function<juce::MemoryBlock (int type)> image;
    };

    constexpr int slotCount = 40;

    std::map<int, juce::String> namedSlots (int count)
    {
        std::map<int, juce::String> objects;

        // Steps by 1 + slot % 3, giving slots 1, 3, 4, 6, 7, 9, ..., so some slots stay empty.
        for (int slot = 1; slot <= count; slot += 1 + slot % 3)
            objects[slot] = namedObject ("Slot " + juce::String (slot), 4 + slot * 5 % 60);

        return objects;
    }

    const ImageCase imageCases[] =
    {
        { "sound", [] (int type) { return bankImageWith (type, slotCount, namedSlots (slotCount)); } },
        { "missing marker", [] (int type)
            {
                const auto text = asText (bankImageWith (type, slotCount, namedSlots (slotCount)));
                // Slot 7's number gets a non-digit, so slot 7 is not found, and its absence must
                // not shift what the later slots find.
                const auto damaged = openMarkerText (type, 7).replace ("0007", "0x07");
                return bytesOf (text.replace (openMarkerText (type, 7), damaged));
            } },
        { "markers of later slots inside objects", [] (int type)
            {
                auto objects = namedSlots (slotCount);
                // Slot 5's object holds markers of slots 6, 30 and 8, which must not take the
                // place of those slots' own markers.
                objects[5] = namedObject ("Decoy", 0) + openMarkerText (type, 6) + openMarkerText (type, 30) + ">>" + openMarkerText (type, 8);
                return bankImageWith (type, slotCount, objects);
            } },
        { "slots out of order", [] (int type) { return slotsInOrder (type, { 2, 1, 3, 5, 4, 9, 6, 7, 8, 12, 10, 11 }); } },
        { "slots in reverse", [] (int type) { return slotsInOrder (type, { 20, 19, 18, 3, 17, 2, 16, 1, 15 }); } },
        { "duplicated slots", [] (int type) { return slotsInOrder (type, { 1, 2, 2, 3, 1, 4, 3, 5, 5 }); } },
        { "cut inside an object", [] (int type)
            {
                const auto image = bankImageWith (type, slotCount, namedSlots (slotCount));
                // Keeps two thirds of the image, so the last slots are cut or missing.
                return juce::MemoryBlock (image.getData(), image.getSize() * 2 / 3);
            } },
    };

    std::vector<int> readOrder (const char* order, int limit)
    {
        std::vector<int> slots;

        // Slots 0 and limit + 1 are outside the image's slots and must read as offset 0.
        for (int slot = 0; slot <= limit + 1; ++slot)
            slots.push_back (slot);

        if (juce::String (order) == "descending")
            std::reverse (slots.begin(), slots.end());
        else if (juce::String (order) == "middle first")
            std::rotate (slots.begin(), slots.begin() + limit / 2, slots.end());
        else if (juce::String (order) == "shuffled")
            std::shuffle (slots.begin(), slots.end(), std::mt19937 (29));

        return slots;
    }

    int offsetIn (const BankStore& store, int slot)
    {
        return store.read ([slot] (const BankStore::View& view) { return view.offsetOf (slot); });
    }
}

TEST (BankStoreReadOrder, EverySlotHasTheOffsetOfASearchSlotAfterSlotWhateverTheOrderOfReads)
{
    for (const int type : { ObjectTypeCode::program, ObjectTypeCode::song })
    {
        for (auto& imageCase : imageCases)
        {
            const auto image = imageCase.image (type);
            const auto expected = offsetsFoundSlotAfterSlot (image, type, slotCount);

            for (const char* order : { "ascending", "descending", "middle first", "shuffled" })
            {
                BankStore store;
                store.loadBankImage (type, image, slotCount - 1);

                for (const int slot : readOrder (order, slotCount))
                {
                    const int wanted = slot >= 1 && slot <= slotCount ? expected[(size_t) slot] : 0;
                    EXPECT_EQ (offsetIn (store, slot), wanted) << imageCase.name << ", " << order << ", slot " << slot;
                }
            }
        }
    }
}

// A replaced object may hold the markers of the slots behind it; the slots
// behind still read their own objects, whether or not they were read before.
TEST (BankStoreReadOrder, ReplacingASlotBeforeTheSlotsBehindItWereReadKeepsThem)
{
    for (const int type : { ObjectTypeCode::program, ObjectTypeCode::song })
    {
        const auto objects = namedSlots (slotCount);
        const auto image = bankImageWith (type, slotCount, objects);
        const auto replacement = namedObject ("Replacement", 0) + openMarkerText (type, 4) + openMarkerText (type, 10) + openMarkerText (type, 30);

        BankStore readFirst, replacedFirst;

        for (auto* store : { &readFirst, &replacedFirst })
            store->loadBankImage (type, image, slotCount - 1);

        // One store reads every slot before the replacement; the other is read for the first time
        // only after it.
        for (int slot = 1; slot <= slotCount; ++slot)
            readFirst.copySlot (slot);

        for (auto* store : { &readFirst, &replacedFirst })
            store->replaceSlot (3, bytesOf (replacement), nullptr, 0);

        // Both stores must hold the same image after the replacement, whatever was read before.
        EXPECT_EQ (imageOf (replacedFirst), imageOf (readFirst));

        for (int slot = 1; slot <= slotCount; ++slot)
        {
            const auto found = objects.find (slot);
            // Slot 3 holds the replacement, slots named by namedSlots hold their objects, and the
            // others are empty.
            const auto expected = slot == 3 ? replacement : found != objects.end() ? found->second : juce::String();
            EXPECT_EQ (asText (replacedFirst.copySlot (slot)), expected) << type << ", slot " << slot;
            // Offsets must match the store that read every slot first, so the decoy markers in
            // slot 3 moved nothing.
            EXPECT_EQ (offsetIn (replacedFirst, slot), offsetIn (readFirst, slot)) << type << ", slot " << slot;
        }
    }
}
