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
