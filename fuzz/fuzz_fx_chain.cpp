// Arbitrary bytes as an FX chain in its store: parsed, its label section
// copied, and the store sorted into effect categories.
#include <cstdint>

#include "objects/BankImageFormat.h"
#include "objects/ObjFXChainClass.h"
#include "objects/ObjectTypeCode.h"

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const auto& markers = *BankImageFormat::markersFor (ObjectTypeCode::fxChain);
    juce::MemoryBlock image;
    BankImageFormat::appendSlot (image, markers, 1, data, size);
    BankImageFormat::appendSlot (image, markers, 2, data, size / 2);

    ObjFXChainClass chains;
    chains.bankStore.loadBankImage (ObjectTypeCode::fxChain, image, 2);

    for (const int slot : { 0, 1, 2, 3 })
    {
        chains.parseChain (slot);
        chains.parseChainLabels (slot);
    }

    chains.buildCategoryIndex();
    return 0;
}
