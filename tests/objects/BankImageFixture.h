#pragma once

#include <algorithm>
#include <map>
#include <vector>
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

// A slot's numbered open marker as text.
inline juce::String openMarkerText (int type, int slot)
{
    return asText (BankImageFormat::numberedMarker (BankImageFormat::markersFor (type)->numberedOpenTag, slot));
}

// An image of the slots in the order given, without the bank's frame.
inline juce::MemoryBlock slotsInOrder (int type, std::initializer_list<int> slots)
{
    const auto& markers = *BankImageFormat::markersFor (type);
    juce::MemoryBlock image;

    for (const int slot : slots)
    {
        const auto object = namedObject ("Slot " + juce::String (slot), slot % 7 * 9);
        BankImageFormat::appendSlot (image, markers, slot, object.toRawUTF8(), (size_t) object.length());
    }

    return image;
}

// Where each slot's object begins, found the plain way: slot after slot,
// the first whole marker of the slot at or behind the previous found slot's object.
inline std::vector<int> offsetsFoundSlotAfterSlot (const juce::MemoryBlock& image, int type, int limit)
{
    const auto& markers = *BankImageFormat::markersFor (type);
    const int skip = BankImageFormat::slotLayoutOf (markers).markerSkip;
    const auto* bytes = static_cast<const char*> (image.getData());
    const auto* end = bytes + image.getSize();
    std::vector<int> offsets ((size_t) limit + 1, 0);
    int from = 0;

    for (int slot = 1; slot <= limit; ++slot)
    {
        const auto marker = BankImageFormat::numberedMarker (markers.numberedOpenTag, slot);
        const auto* markerBytes = static_cast<const char*> (marker.getData());
        const auto* at = std::search (bytes + from, end, markerBytes, markerBytes + marker.getSize());

        if (at != end)
        {
            from = (int) (at - bytes) + skip;
            offsets[(size_t) slot] = from;
        }
    }

    return offsets;
}
