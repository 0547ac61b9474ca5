#include <atomic>
#include <thread>
#include <gtest/gtest.h>

#include "objects/BankStore.h"
#include "objects/ObjectTypeCode.h"
#include "objects/BankImageFixture.h"

// Readers on other threads see the replaced slot whole, before or after, and
// the slots behind it unchanged, while the image grows and shrinks under them.
TEST (BankStoreThreads, ReadersNeverSeeAHalfReplacedSlot)
{
    const auto shortObject = namedObject ("Short One", 10, 'a');
    const auto longObject = namedObject ("A Much Longer One", 3000, 'b');
    const auto behind = namedObject ("Behind", 50, 'c');

    BankStore store;
    store.loadBankImage (ObjectTypeCode::program,
                         bankImageWith (ObjectTypeCode::program, 4, { { 2, shortObject }, { 3, behind } }), 4);

    std::atomic<bool> writing { true };
    std::atomic<int> faults { 0 };
    std::vector<std::thread> readers;

    for (int r = 0; r < 3; ++r)
    {
        readers.emplace_back ([&]
        {
            while (writing)
            {
                const auto name = store.slotName (2);
                const auto object = asText (store.copySlot (2));

                if ((name != "Short One           " && name != "A Much Longer One   ")
                    || (object != shortObject && object != longObject)
                    || asText (store.copySlot (3)) != behind)
                    ++faults;
            }
        });
    }

    for (int i = 0; i < 2000; ++i)
        store.replaceSlot (2, bytesOf (i % 2 == 0 ? longObject : shortObject), nullptr, 0);

    writing = false;

    for (auto& reader : readers)
        reader.join();

    EXPECT_EQ (faults.load(), 0);
}

// Readers that ask for slots the index has not reached search at the same
// time, from both ends of a freshly loaded image, and all find every slot.
TEST (BankStoreThreads, ReadersSearchingForSlotsAtOnceAllFindThem)
{
    constexpr int slotCount = 300;
    std::map<int, juce::String> objects;

    for (int slot = 1; slot <= slotCount; ++slot)
        objects[slot] = namedObject ("Slot " + juce::String (slot), 5 + slot % 50);

    const auto image = bankImageWith (ObjectTypeCode::fxChain, slotCount, objects);
    std::atomic<int> faults { 0 };

    for (int round = 0; round < 20; ++round)
    {
        BankStore store;
        store.loadBankImage (ObjectTypeCode::fxChain, image, slotCount - 1);
        std::vector<std::thread> readers;

        for (const int first : { slotCount, 1, slotCount / 2, slotCount - 1 })
        {
            readers.emplace_back ([&, first]
            {
                for (int i = 0; i < slotCount; ++i)
                {
                    const int slot = (first - 1 + (first == 1 ? i : slotCount - i)) % slotCount + 1;

                    if (store.slotName (slot) != objects.at (slot).substring (0, 20))
                        ++faults;
                }
            });
        }

        for (auto& reader : readers)
            reader.join();
    }

    EXPECT_EQ (faults.load(), 0);
}
