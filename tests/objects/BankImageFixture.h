#pragma once

#include <map>
#include <juce_core/juce_core.h>

#include "objects/BankImageFormat.h"
#include "objects/BankStore.h"

// A name padded to 20 characters followed by a body of the given size.
inline juce::String namedObject (const juce::String& name, int bodySize, char fill = '.')
{
    return name.paddedRight (' ', 20) + juce::String::repeatedString (juce::String::charToString (fill), bodySize);
}

inline juce::String asText (const juce::MemoryBlock& block)
{
    return juce::String::fromUTF8 (static_cast<const char*> (block.getData()), (int) block.getSize());
}

inline juce::MemoryBlock imageOf (const BankStore& store)
{
    return store.read ([] (const BankStore::View& view) { return juce::MemoryBlock (view.data(), view.size()); });
}

inline juce::MemoryBlock bytesOf (const juce::String& text)
{
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

inline std::map<int, juce::MemoryBlock> bytesOfEach (const std::map<int, juce::String>& objects)
{
    std::map<int, juce::MemoryBlock> bytes;

    for (auto& [slot, text] : objects)
        bytes[slot] = bytesOf (text);

    return bytes;
}

// A framed or numbered image of slots 1..slotCount with the given objects.
// Slots are framed one by one and gathered in a growing stream: appending to
// one block would copy the whole image for every slot.
inline juce::MemoryBlock bankImageOfObjects (int type, int slotCount, const std::map<int, juce::MemoryBlock>& objects)
{
    const auto& markers = *BankImageFormat::markersFor (type);
    juce::MemoryOutputStream image;
    juce::MemoryBlock part;
    BankImageFormat::appendBankOpen (part, markers);
    image << part;

    for (int slot = 1; slot <= slotCount; ++slot)
    {
        const auto found = objects.find (slot);
        const bool filled = found != objects.end();
        part.reset();
        BankImageFormat::appendSlot (part, markers, slot, filled ? found->second.getData() : nullptr,
                                     filled ? found->second.getSize() : 0);
        image << part;
    }

    part.reset();
    BankImageFormat::appendBankClose (part, markers);
    image << part;
    return image.getMemoryBlock();
}

// Small bank images for the store tests: the given objects in their slots,
// slots 1..slotCount, framed as the type's markers say.
inline juce::MemoryBlock bankImageWith (int type, int slotCount, const std::map<int, juce::String>& objects)
{
    return bankImageOfObjects (type, slotCount, bytesOfEach (objects));
}

// Loads the store with an image of slots 1..slotCount holding the given objects.
inline void loadObjects (BankStore& store, int type, int slotCount, const std::map<int, juce::MemoryBlock>& objects,
                         int highestSlot)
{
    store.loadBankImage (type, bankImageOfObjects (type, slotCount, objects), highestSlot);
}
