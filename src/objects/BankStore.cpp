#include "objects/BankStore.h"
#include "objects/ObjectText.h"
#include "objects/ObjectTypeCode.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
    constexpr int nameLength = 20;
    constexpr int shortestCopyableObject = 24;
    constexpr int shortestNamedObject = 25;
    constexpr int shortestRangeDistance = 20;

    // Offsets are 32-bit; an image beyond this is held but not indexed.
    constexpr size_t largestIndexableImage = (size_t) std::numeric_limits<int>::max() / 2;

    // Every numbered open marker of the image, as (slot, position) ordered by
    // slot and, within a slot, by position. One forward scan of the image: the
    // tag's last byte is rare outside markers, so the scan runs at memchr speed.
    std::vector<std::pair<int, int>> numberedMarkerPositions (const juce::uint8* bytes, size_t size,
                                                              const char* tag, int slotLimit)
    {
        constexpr size_t tagLength = BankImageFormat::tagLength;
        constexpr size_t markerLength = BankImageFormat::numberedMarkerLength;

        std::vector<std::pair<int, int>> found;

        if (size < markerLength)
            return found;

        found.reserve ((size_t) slotLimit);
        const auto lastTagByte = (juce::uint8) tag[tagLength - 1];
        const auto* lastPossible = bytes + size - (markerLength - tagLength);   // the digits must fit

        for (auto* at = bytes + tagLength - 1; at < lastPossible; ++at)
        {
            at = static_cast<const juce::uint8*> (std::memchr (at, lastTagByte, (size_t) (lastPossible - at)));

            if (at == nullptr)
                break;

            const auto* marker = at - (tagLength - 1);

            if (std::memcmp (marker, tag, tagLength - 1) != 0)
                continue;

            int slot = 0;
            bool allDigits = true;

            for (size_t i = 0; i < BankImageFormat::digitCount; ++i)
            {
                const auto digit = marker[tagLength + i];
                allDigits = allDigits && digit >= '0' && digit <= '9';
                slot = slot * 10 + (digit - '0');
            }

            if (allDigits && slot >= 1 && slot <= slotLimit)
                found.emplace_back (slot, (int) (marker - bytes));
        }

        // A sound image lists its slots in order already.
        const auto bySlot = [] (const auto& a, const auto& b) { return a.first < b.first; };

        if (! std::is_sorted (found.begin(), found.end(), bySlot))
            std::stable_sort (found.begin(), found.end(), bySlot);

        return found;
    }

    // Markers are found only in increasing slot order: each slot's marker is the
    // first one at or behind the place where the previous found slot's object begins.
    void indexSlots (const BankImageMemory& image, const BankImageMarkers& markers,
                     int markerSkip, int slotLimit, juce::Array<int>& slotOffsets)
    {
        if (image.getSize() > largestIndexableImage)
            return;

        const auto positions = numberedMarkerPositions (static_cast<const juce::uint8*> (image.getData()),
                                                        image.getSize(), markers.numberedOpenTag, slotLimit);
        int searchPosition = 0;
        auto next = positions.begin();

        for (int slot = 1; slot <= slotLimit; ++slot)
        {
            while (next != positions.end() && next->first < slot)
                ++next;

            while (next != positions.end() && next->first == slot && next->second < searchPosition)
                ++next;

            if (next != positions.end() && next->first == slot)
            {
                searchPosition = next->second + markerSkip;
                slotOffsets.set (slot, searchPosition);
            }
        }
    }
}

//==============================================================================
int BankStore::View::objectType() const noexcept             { return store.objectType; }
const BankSlotLayout& BankStore::View::layout() const noexcept { return store.layout; }
int BankStore::View::slotLimit() const noexcept              { return store.slotLimit; }
const juce::uint8* BankStore::View::data() const noexcept    { return static_cast<const juce::uint8*> (store.image.getData()); }
size_t BankStore::View::size() const noexcept                { return store.image.getSize(); }

int BankStore::View::offsetOf (int slot) const noexcept
{
    return store.slotOffsets[slot];   // juce::Array answers 0 outside its range
}

int BankStore::View::nextOffsetOf (int slot) const
{
    const int offset = offsetOf (slot);

    if (offset == 0)
        return 0;

    if (const int next = offsetOf (slot + 1); next != 0)
        return next;

    return store.offsetBehindCloseMarker (slot, offset);
}

int BankStore::View::rawDistance (int slot) const
{
    const int next = nextOffsetOf (slot);
    return next == 0 ? 0 : next - offsetOf (slot);
}

int BankStore::View::length (int slot) const
{
    const int next = nextOffsetOf (slot);

    if (next == 0)
        return 0;

    return juce::jmax (0, next + store.layout.lengthAdd - store.layout.framingLength - offsetOf (slot));
}

// Behind an object cut short lies its framing, which is no category.
int BankStore::View::categoryValue (int slot) const
{
    const int categoryByte = store.layout.categoryByte;

    if (length (slot) <= categoryByte)
        return 0;

    return objectBytes (slot).signedAt (categoryByte);
}

// The range is tested against the image, not the object.
juce::MemoryBlock BankStore::View::copyRange (int slot, int offset, int size) const
{
    if (offset < 0 || size <= 0 || rawDistance (slot) < shortestRangeDistance)
        return {};

    const auto start = (juce::int64) offsetOf (slot) + offset;

    if ((juce::int64) this->size() < start + size)
        return {};

    return juce::MemoryBlock (data() + start, (size_t) size);
}

ObjectBytes BankStore::View::objectBytes (int slot) const noexcept
{
    const auto end = (juce::int64) size();
    const auto offset = juce::jmin ((juce::int64) offsetOf (slot), end);
    return { data() + offset, end - offset };
}

//==============================================================================
void BankStore::loadBankImage (int type, const juce::MemoryBlock& source, int highestSlot)
{
    loadBankImage (type, BankImageMemory (source.getData(), source.getSize()), highestSlot);
}

void BankStore::loadBankImage (int type, BankImageMemory&& source, int highestSlot)
{
    const int limit = juce::jlimit (-1, BankImageFormat::highestNumberedSlot - 1, highestSlot) + 1;
    const auto* found = BankImageFormat::markersFor (type);

    juce::Array<int> offsets;
    offsets.insertMultiple (0, 0, limit + 1);
    BankImageMemory loaded;
    BankSlotLayout foundLayout {};

    if (found != nullptr)
    {
        foundLayout = BankImageFormat::slotLayoutOf (*found);
        loaded.swapWith (source);
        indexSlots (loaded, *found, foundLayout.markerSkip, limit, offsets);
    }

    std::unique_lock<std::shared_mutex> guard (lock);
    changedSinceSaved = true;
    image.swapWith (loaded);
    slotOffsets.swapWith (offsets);
    objectType = type;
    markers = found;
    layout = foundLayout;
    slotLimit = limit;
}

// The close marker lies between the object and the next slot that was found.
int BankStore::offsetBehindCloseMarker (int slot, int objectOffset) const
{
    if (markers == nullptr)
        return 0;

    auto searchEnd = (juce::int64) image.getSize();

    for (int i = slot + 2; i < slotOffsets.size(); ++i)
    {
        if (slotOffsets.getUnchecked (i) != 0)
        {
            searchEnd = juce::jmin (searchEnd, (juce::int64) slotOffsets.getUnchecked (i));
            break;
        }
    }

    if (objectOffset >= searchEnd)
        return 0;

    const auto close = BankImageFormat::closeSequence (*markers, slot);
    const auto* closeBytes = static_cast<const juce::uint8*> (close.getData());
    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    const auto* last = bytes + searchEnd;
    const auto* at = std::search (bytes + objectOffset, last, closeBytes, closeBytes + close.getSize());

    if (at == last)
        return 0;

    return (int) (at - bytes) + layout.framingLength - layout.lengthAdd;
}

juce::MemoryBlock BankStore::copySlot (int slot) const
{
    return read ([slot] (const View& view)
    {
        const int length = view.length (slot);

        if (length < shortestCopyableObject)
            return juce::MemoryBlock();

        // Bytes past the image's end read as zeros.
        return copyBytes (view.data(), view.size(), view.offsetOf (slot), length);
    });
}

juce::MemoryBlock BankStore::copyRange (int slot, int offset, int size) const
{
    return read ([=] (const View& view) { return view.copyRange (slot, offset, size); });
}

void BankStore::replaceSlot (int slot, const juce::MemoryBlock& object, const void* head, size_t headSize)
{
    if (head == nullptr)
        headSize = 0;

    std::unique_lock<std::shared_mutex> guard (lock);
    const View view (*this);
    const int offset = view.offsetOf (slot);

    if (slot < 1 || offset == 0 || view.nextOffsetOf (slot) == 0)
        return;

    const size_t insertSize = headSize + object.getSize();
    const size_t oldSize = image.getSize();
    const size_t removeStart = juce::jmin ((size_t) offset, oldSize);
    const size_t removeEnd = juce::jmin (removeStart + (size_t) view.length (slot), oldSize);
    const size_t removed = removeEnd - removeStart;
    const size_t newSize = oldSize - removed + insertSize;

    if (newSize > largestIndexableImage || (removed == 0 && insertSize == 0))
        return;

    changedSinceSaved = true;

    // The bytes behind the slot move once, up or down.
    if (newSize > oldSize)
        image.setSize (newSize);

    auto* bytes = static_cast<juce::uint8*> (image.getData());
    std::memmove (bytes + removeStart + insertSize, bytes + removeEnd, oldSize - removeEnd);

    if (headSize > 0)
        std::memcpy (bytes + removeStart, head, headSize);

    if (object.getSize() > 0)
        std::memcpy (bytes + removeStart + headSize, object.getData(), object.getSize());

    if (newSize < oldSize)
        image.setSize (newSize);

    shiftOffsets (slot + 1, (int) insertSize - (int) removed);
}

void BankStore::shiftOffsets (int firstSlot, int delta)
{
    for (int i = juce::jmax (0, firstSlot); i < slotOffsets.size(); ++i)
        if (slotOffsets.getUnchecked (i) != 0)
            slotOffsets.getReference (i) += delta;
}

juce::String BankStore::slotName (int slot) const
{
    return read ([slot] (const View& view)
    {
        const auto offset = (size_t) view.offsetOf (slot);

        if (view.length (slot) < shortestNamedObject || view.size() < offset + nameLength)
            return juce::String();

        return ObjectText::printable (view.objectBytes (slot), 0, nameLength);
    });
}

juce::String BankStore::programCategory (int slot) const
{
    return read ([slot] (const View& view)
    {
        if (view.length (slot) < shortestCopyableObject || view.objectType() != ObjectTypeCode::program)
            return juce::String();

        return programCategoryName (view.categoryValue (slot));
    });
}

void BankStore::release()
{
    std::unique_lock<std::shared_mutex> guard (lock);
    changedSinceSaved = true;
    image.reset();
    slotOffsets.clear();
    slotLimit = 0;
    markers = nullptr;
}

//==============================================================================
juce::String programCategoryName (int category)
{
    static const char* const names[] =
    {
        "-----------", "PIANO", "E. PIANO", "CLAV", "ORGAN", "STRINGS", "PAD", "SYNTH",
        "BRASS / WIND", "ENSEMBLE", "HYBRID", "GUITAR / BASS", "DRUM / PERC", "MISC", "FM"
    };

    if (juce::isPositiveAndBelow (category, (int) std::size (names)))
        return names[category];

    return juce::String (category);
}

juce::MemoryBlock copyBytes (const juce::MemoryBlock& block, int position, int size)
{
    return copyBytes (block.getData(), block.getSize(), position, size);
}

juce::MemoryBlock copyBytes (const void* bytes, size_t available, int position, int size)
{
    if (available == 0 || size <= 0)
        return {};

    juce::MemoryBlock result ((size_t) size, true);
    const auto first = juce::jmax ((juce::int64) 0, (juce::int64) position);
    const auto last = juce::jmin ((juce::int64) available, (juce::int64) position + size);

    if (first < last)
        result.copyFrom (static_cast<const char*> (bytes) + first,
                         (int) (first - position), (size_t) (last - first));

    return result;
}
