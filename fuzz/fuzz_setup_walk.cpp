// Arbitrary bytes as a setup: loaded from its store slot into the setup in
// edit, its zones walked and every getter read; and the same bytes as one zone
// given on its own, as an edit dump gives it.
#include <cstdint>

#include "FuzzSupport.h"

#include "objects/BankImageFormat.h"
#include "objects/ObjSetupBankClass.h"
#include "objects/ObjectTypeCode.h"

namespace
{
    void readEntries (const subObjZone& zone)
    {
        const auto idsAround = [] (int count)
        {
            std::vector<int> entries { 0, 1, 2, 3, count - 1, count, count + 1 };
            return entries;
        };

        for (const int entry : idsAround (zone.entryCount))
            for (int field = 0; field < 10; ++field)
                zone.getEntryParameter (entry * 10 + field);

        for (const int entry : idsAround (zone.listCount))
            for (int field = 0; field < 100; ++field)
                zone.getListParameter (entry * 100 + field);
    }
}

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, size_t size)
{
    const auto setup = blockOf (data, size);
    const auto& markers = *BankImageFormat::markersFor (ObjectTypeCode::setup);
    juce::MemoryBlock image;
    BankImageFormat::appendSlot (image, markers, 1, data, size);
    BankImageFormat::appendSlot (image, markers, 2, nullptr, 0);

    ObjSetupBankClass bank;
    bank.bankStore.loadBankImage (ObjectTypeCode::setup, image, 1);

    ObjMultiClass multi;
    bank.loadSetupIntoMulti (1, multi);
    multi.locateZones();

    for (int id = 2990; id < 3500; ++id)
        multi.common->getParameter (id);

    for (auto* zone : multi.zones)
        readEntries (*zone);

    multi.zones[0]->setImage (setup);
    readEntries (*multi.zones[0]);
    return 0;
}
