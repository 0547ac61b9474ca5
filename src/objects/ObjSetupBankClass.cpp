/*
 * Copies a setup slot out of the bank and makes it the multi's edit data under the multi's
 * editLock: the whole image, a zero-padded common block, then each walked zone's slice of that
 * image.
 */
#include "objects/ObjSetupBankClass.h"
#include "objects/BankStore.h"
#include "objects/SetupObject.h"

void ObjSetupBankClass::loadSetupIntoMulti (int slot, ObjMultiClass& multi) const
{
    // The copy is made before editLock is taken.
    auto setup = bankStore.copySlot (slot);

    const juce::ScopedLock guard (multi.editLock);
    multi.image.swapWith (setup);

    auto& common = *multi.common;
    common.image = juce::MemoryBlock (SetupObject::commonBlockSize, true);
    common.image.copyFrom (multi.image.getData(), 0, juce::jmin (multi.image.getSize(), (size_t) SetupObject::commonBlockSize));
    common.newLayout = true;

    multi.locateZones();

    for (int i = 0; i < SetupObject::zonesToWalk (ObjectBytes::of (multi.image)); ++i)
    {
        const auto offset = (size_t) multi.zoneOffsets[i];
        // The end is clamped to the image, so a zone that runs past it gets only the bytes
        // present, and one starting at or past the end gets an empty image.
        const auto end = juce::jmin (offset + (size_t) multi.zoneSizes[i], multi.image.getSize());
        multi.zones[i]->setImage (offset < end ? juce::MemoryBlock (static_cast<const char*> (multi.image.getData()) + offset, end - offset)
                                               : juce::MemoryBlock());
    }
}
