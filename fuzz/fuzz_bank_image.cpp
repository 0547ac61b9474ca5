// Arbitrary bytes as a bank image: indexing, every slot read, the same slots
// found when a second store is asked first for a slot the input picks and by
// every scan method, and a few replaced slots read back. Byte 0 picks the
// object type, byte 1 the highest slot asked for; the rest is the image.
#include <cstdint>

#include "objects/BankSlotIndex.h"
#include "objects/BankStore.h"
#include "objects/ObjProgramBankClass.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    constexpr int types[] =
    {
        ObjectTypeCode::program, ObjectTypeCode::setup, ObjectTypeCode::fxChain, ObjectTypeCode::arp,
        ObjectTypeCode::keymap, ObjectTypeCode::fxPreset, ObjectTypeCode::song, 0
    };

    int highestSlotFor (std::uint8_t choice)
    {
        switch (choice % 4)
        {
            case 0:  return 8191;
            case 1:  return 8192;
            case 2:  return choice / 4;
            default: return -1 - choice / 4;
        }
    }

    void readEverySlot (const ObjProgramBankClass& bank)
    {
        const auto& store = bank.bankStore;
        const int limit = store.read ([] (const BankStore::View& view) { return view.slotLimit(); });

        for (int slot = -1; slot <= limit + 1; ++slot)
        {
            store.copySlot (slot);
            store.slotName (slot);
            store.programCategory (slot);
            store.copyRange (slot, slot % 64, 24);
            bank.programName (slot);
            bank.programLayerInfo (slot);
        }
    }

    int offsetIn (const BankStore& store, int slot)
    {
        return store.read ([slot] (const BankStore::View& view) { return view.offsetOf (slot); });
    }

    // Slots are searched as readers ask for them; the order must not matter.
    void expectTheSameOffsetsAskedFrom (int firstAsked, const BankStore& readInOrder, int type,
                                        const juce::MemoryBlock& image, int highestSlot)
    {
        BankStore store;
        store.loadBankImage (type, image, highestSlot);
        const int limit = store.read ([] (const BankStore::View& view) { return view.slotLimit(); });

        for (int i = 0; i <= limit; ++i)
        {
            const int slot = (firstAsked + limit + 1 - i) % (limit + 1);

            if (offsetIn (store, slot) != offsetIn (readInOrder, slot))
                __builtin_trap();
        }
    }

    // The store scans with the fastest method; every other one must find the same.
    void expectTheSameOffsetsWithEveryScanMethod (const BankStore& store, int type, const juce::MemoryBlock& image)
    {
        const auto* markers = BankImageFormat::markersFor (type);
        const int limit = store.read ([] (const BankStore::View& view) { return view.slotLimit(); });

        if (markers == nullptr || limit == 0)
            return;

        for (const auto method : { ByteScan::Method::portable, ByteScan::Method::avx2 })
        {
            if (! ByteScan::isAvailable (method))
                continue;

            BankSlotIndex index (method);
            index.reset (markers->numberedOpenTag, BankImageFormat::slotLayoutOf (*markers).markerSkip, limit);

            for (int slot = 1; slot <= limit; ++slot)
                if (index.offsetOf (slot, static_cast<const juce::uint8*> (image.getData()), image.getSize()) != offsetIn (store, slot))
                    __builtin_trap();
        }
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;

    const int type = types[data[0] % std::size (types)];
    const juce::MemoryBlock image (data + 2, size - 2);
    ObjProgramBankClass bank;
    auto& store = bank.bankStore;
    store.loadBankImage (type, image, highestSlotFor (data[1]));
    readEverySlot (bank);
    expectTheSameOffsetsAskedFrom (data[1] * 41, store, type, image, highestSlotFor (data[1]));
    expectTheSameOffsetsWithEveryScanMethod (store, type, image);

    const juce::MemoryBlock object (data + 2, juce::jmin ((size_t) 64, size - 2));

    for (const int slot : { 1, 2, 8191, 8192, data[1] % 64 })
        store.replaceSlot (slot, object, data, 2);

    readEverySlot (bank);
    return 0;
}
