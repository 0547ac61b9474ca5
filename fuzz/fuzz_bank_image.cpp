// Arbitrary bytes as a bank image: indexing, every slot read, and a few
// replaced slots read back. Byte 0 picks the object type, byte 1 the highest
// slot asked for; the rest is the image.
#include <cstdint>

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
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    if (size < 2)
        return 0;

    ObjProgramBankClass bank;
    auto& store = bank.bankStore;
    store.loadBankImage (types[data[0] % std::size (types)], juce::MemoryBlock (data + 2, size - 2), highestSlotFor (data[1]));
    readEverySlot (bank);

    const juce::MemoryBlock object (data + 2, juce::jmin ((size_t) 64, size - 2));

    for (const int slot : { 1, 2, 8191, 8192, data[1] % 64 })
        store.replaceSlot (slot, object, data, 2);

    readEverySlot (bank);
    return 0;
}
