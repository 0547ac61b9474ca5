#include "objects/BankSlotIndex.h"
#include "objects/BankImageFormat.h"
#include "objects/ByteScanPlaces.h"

#include <algorithm>
#include <cstring>

namespace
{
    constexpr size_t tagLength = BankImageFormat::tagLength;
    constexpr size_t digitCount = BankImageFormat::digitCount;

    // Calls onMarker with the offset of each place from `from` on where the tag
    // stands with room for its digits behind it, in increasing order. onMarker
    // answers the offset where the next marker may begin (the image's size stops
    // the scan). The tag's last byte is rare outside markers: the scan looks for it.
    template <typename OnMarker>
    void scanForTag (ByteScan::Method method, const juce::uint8* image, size_t imageSize, size_t from,
                     const char* tag, OnMarker&& onMarker)
    {
        if (imageSize < tagLength + digitCount || from > imageSize - tagLength - digitCount)
            return;

        const auto* end = image + imageSize - digitCount;   // where a tag's last byte leaves no room for digits
        const auto placeOfLastTagByte = [image, end] (size_t marker)
        {
            return marker + tagLength - 1 < (size_t) (end - image) ? image + marker + tagLength - 1 : end;
        };

        ByteScan::forEachPlace (method, placeOfLastTagByte (from), end, (juce::uint8) tag[tagLength - 1],
                                [image, tag, &placeOfLastTagByte, &onMarker] (const juce::uint8* lastTagByte)
        {
            const auto marker = (size_t) (lastTagByte - image) - (tagLength - 1);

            if (std::memcmp (image + marker, tag, tagLength - 1) != 0)
                return lastTagByte + 1;

            return placeOfLastTagByte (onMarker (marker));
        });
    }

    // The slot a marker's digits name, or -1 when they are not all digits.
    int slotNamedBy (const juce::uint8* marker)
    {
        int slot = 0;

        for (size_t i = 0; i < digitCount; ++i)
        {
            const auto digit = marker[tagLength + i];

            if (digit < '0' || digit > '9')
                return -1;

            slot = slot * 10 + (digit - '0');
        }

        return slot;
    }
}

void BankSlotIndex::reset (const char* numberedOpenTag, int markerSkip, int slotLimit)
{
    tag = numberedOpenTag;
    skip = markerSkip;
    limit = juce::jmax (0, slotLimit);
    offsets.assign ((size_t) limit + 1, 0);
    lastFoundSlot = 0;
    searchedThrough.store (tag == nullptr ? limit : 0, std::memory_order_relaxed);
}

int BankSlotIndex::offsetOf (int slot, const juce::uint8* image, size_t imageSize)
{
    if (slot < 1 || slot > limit)
        return 0;

    if (slot > searchedThrough.load (std::memory_order_acquire))
        searchThrough (slot, image, imageSize);

    return offsets[(size_t) slot];
}

int BankSlotIndex::firstOffsetFrom (int slot, const juce::uint8* image, size_t imageSize)
{
    for (int i = juce::jmax (1, slot); i <= limit; ++i)
        if (const int offset = offsetOf (i, image, imageSize); offset != 0)
            return offset;

    return 0;
}

// One pass from where the last found slot's object begins: a marker of the
// slot wanted next settles it, and the search for the slot behind goes on from
// its object. In a sound image every marker met is the one wanted.
void BankSlotIndex::searchThrough (int slot, const juce::uint8* image, size_t imageSize)
{
    const std::lock_guard<std::mutex> guard (searching);
    int through = searchedThrough.load (std::memory_order_relaxed);

    if (through >= slot)
        return;

    scanForTag (method, image, imageSize, (size_t) searchStart(), tag, [this, image, imageSize, slot, &through] (size_t marker)
    {
        if (slotNamedBy (image + marker) != through + 1)
            return marker + 1;

        offsets[(size_t) ++through] = (int) marker + skip;
        lastFoundSlot = through;
        return through == slot ? imageSize : marker + (size_t) juce::jmax (1, skip);
    });

    if (through < slot)
    {
        indexRemainingSlots (through + 1, image, imageSize);
        through = limit;
    }

    searchedThrough.store (through, std::memory_order_release);
}

// One pass over the rest of the image gathers every marker; each slot then
// takes the first of its own behind the previous found slot. Searching slot
// after slot would scan the rest once for every slot without a marker.
void BankSlotIndex::indexRemainingSlots (int firstSlot, const juce::uint8* image, size_t imageSize)
{
    std::vector<std::pair<int, int>> markers;   // (slot, position)
    markers.reserve ((size_t) (limit - firstSlot + 1));

    scanForTag (method, image, imageSize, (size_t) searchStart(), tag, [&] (size_t marker)
    {
        if (const int slot = slotNamedBy (image + marker); slot >= firstSlot && slot <= limit)
            markers.emplace_back (slot, (int) marker);

        return marker + 1;
    });

    // A sound image lists its slots in order already.
    const auto bySlot = [] (const auto& a, const auto& b) { return a.first < b.first; };

    if (! std::is_sorted (markers.begin(), markers.end(), bySlot))
        std::stable_sort (markers.begin(), markers.end(), bySlot);

    auto next = markers.begin();

    for (int slot = firstSlot; slot <= limit; ++slot)
    {
        const int searchPosition = searchStart();

        while (next != markers.end() && (next->first < slot || (next->first == slot && next->second < searchPosition)))
            ++next;

        if (next != markers.end() && next->first == slot)
        {
            offsets[(size_t) slot] = next->second + skip;
            lastFoundSlot = slot;
        }
    }
}

void BankSlotIndex::shiftFrom (int firstSlot, int delta)
{
    const int through = searchedThrough.load (std::memory_order_relaxed);

    for (int slot = juce::jmax (1, firstSlot); slot <= through; ++slot)
        if (offsets[(size_t) slot] != 0)
            offsets[(size_t) slot] += delta;
}
