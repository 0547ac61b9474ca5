/*
 * Keeps one type's bank image under a reader-writer lock and answers questions about slots through
 * View, whose methods all work from the offsets the index finds on demand. A slot ends at the next
 * slot's offset or, when that marker is missing, at the place found by searching for the slot's
 * own close sequence. Readers go through read() with the lock shared. loadBankImage, replaceSlot
 * and release take it exclusively, and replaceSlot shifts the index by the change in size so that
 * later offsets stay right.
 */
#include "objects/BankStore.h"
#include "objects/ObjectText.h"
#include "objects/ObjectTypeCode.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace
{
    // These are the smallest lengths or distances the readers below accept; shorter slots read as
    // empty.
    constexpr int nameLength = 20;
    constexpr int shortestCopyableObject = 24;
    constexpr int shortestNamedObject = 25;
    constexpr int shortestRangeDistance = 20;
}

//==============================================================================
int BankStore::View::objectType() const noexcept             { return store.objectType; }
const BankSlotLayout& BankStore::View::layout() const noexcept { return store.layout; }
int BankStore::View::slotLimit() const noexcept              { return store.index.slotLimit(); }
const juce::uint8* BankStore::View::data() const noexcept    { return static_cast<const juce::uint8*> (store.image.getData()); }
size_t BankStore::View::size() const noexcept                { return store.image.getSize(); }

int BankStore::View::offsetOf (int slot) const
{
    return store.index.offsetOf (slot, data(), size());
}

// Asking for slot + 1 also extends the index past this slot. For the slot at slotLimit, offsetOf
// answers 0 and the close marker decides.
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

// With lengthAdd 2 and framingLength 30, offsets 100 and 600 give 600 + 2 - 30 - 100 = 472 bytes.
// A negative result reads as 0.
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

    // The sum is taken in 64 bits so that a large offset plus size cannot overflow int.
    const auto start = (juce::int64) offsetOf (slot) + offset;

    if ((juce::int64) this->size() < start + size)
        return {};

    return juce::MemoryBlock (data() + start, (size_t) size);
}

ObjectBytes BankStore::View::objectBytes (int slot) const
{
    const auto end = (juce::int64) size();
    // The clamp keeps the pointer inside the image, so an offset past the end gives an empty span.
    const auto offset = juce::jmin ((juce::int64) offsetOf (slot), end);
    return { data() + offset, end - offset };
}

//==============================================================================
void BankStore::loadBankImage (int type, const juce::MemoryBlock& source, int highestSlot)
{
    // The block is copied into image memory, then handled as by the moving form.
    loadBankImage (type, BankImageMemory (source.getData(), source.getSize()), highestSlot);
}

void BankStore::loadBankImage (int type, BankImageMemory&& source, int highestSlot)
{
    // Slots 1..limit are indexed, with limit kept within 0..highestNumberedSlot: highestSlot 8191
    // gives 8192, and any negative value gives 0.
    const int limit = juce::jlimit (-1, BankImageFormat::highestNumberedSlot - 1, highestSlot) + 1;
    const auto* found = BankImageFormat::markersFor (type);
    BankImageMemory loaded;

    // Without markers the source is not taken, so the store ends up empty and the source keeps its
    // bytes.
    if (found != nullptr)
        loaded.swapWith (source);

    // The size is measured before locking, since loaded is not yet shared.
    const bool indexable = found != nullptr && loaded.getSize() <= (size_t) largestIndexableImage;

    std::unique_lock<std::shared_mutex> guard (lock);
    changedSinceSaved = true;
    // The old image moves into loaded, which is destroyed after guard (guard is declared later),
    // so the old memory goes back outside the lock.
    image.swapWith (loaded);
    objectType = type;
    markers = found;
    layout = found != nullptr ? BankImageFormat::slotLayoutOf (*found) : BankSlotLayout {};
    // A null tag, for a type without markers or for an image too large, leaves every slot without
    // an offset.
    index.reset (indexable ? found->numberedOpenTag : nullptr, layout.markerSkip, limit);
}

// The close marker lies between the object and the next slot that was found.
int BankStore::offsetBehindCloseMarker (int slot, int objectOffset) const
{
    if (markers == nullptr)
        return 0;

    const auto* bytes = static_cast<const juce::uint8*> (image.getData());
    auto searchEnd = (juce::int64) image.getSize();

    // Slot + 1 has no marker when this runs, so the search is bounded by the next slot found from
    // slot + 2 on, or by the image's end.
    if (const int behind = index.firstOffsetFrom (slot + 2, bytes, image.getSize()); behind != 0)
        searchEnd = juce::jmin (searchEnd, (juce::int64) behind);

    if (objectOffset >= searchEnd)
        return 0;

    const auto close = BankImageFormat::closeSequence (*markers, slot);
    const auto* closeBytes = static_cast<const juce::uint8*> (close.getData());
    const auto* last = bytes + searchEnd;
    const auto* at = std::search (bytes + objectOffset, last, closeBytes, closeBytes + close.getSize());

    if (at == last)
        return 0;

    // Adding framingLength - lengthAdd makes length() come out as exactly the bytes from the
    // object's offset up to its close sequence.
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
    // A null head inserts nothing, whatever headSize says.
    if (head == nullptr)
        headSize = 0;

    std::unique_lock<std::shared_mutex> guard (lock);
    const View view (*this);
    const int offset = view.offsetOf (slot);

    // nextOffsetOf also makes the index search slot + 1, which shiftFrom below relies on.
    if (slot < 1 || offset == 0 || view.nextOffsetOf (slot) == 0)
        return;

    const size_t insertSize = headSize + object.getSize();
    const size_t oldSize = image.getSize();
    const size_t removeStart = juce::jmin ((size_t) offset, oldSize);
    // The old object is measured as length() counts it and clamped to the image.
    const size_t removeEnd = juce::jmin (removeStart + (size_t) view.length (slot), oldSize);
    const size_t removed = removeEnd - removeStart;
    const size_t newSize = oldSize - removed + insertSize;

    // A result the index could not address, or replacing nothing with nothing, leaves the image
    // untouched.
    if (newSize > (size_t) largestIndexableImage || (removed == 0 && insertSize == 0))
        return;

    changedSinceSaved = true;

    // The bytes behind the slot move once, up or down.
    if (newSize > oldSize)
        image.setSize (newSize);

    auto* bytes = static_cast<juce::uint8*> (image.getData());
    // Growing before the move and shrinking after keeps every moved byte inside the buffer. With
    // an old size of 1000, a 50-byte object at 100 and 80 bytes inserted, bytes 150..999 move to
    // 180..1029.
    std::memmove (bytes + removeStart + insertSize, bytes + removeEnd, oldSize - removeEnd);

    if (headSize > 0)
        std::memcpy (bytes + removeStart, head, headSize);

    if (object.getSize() > 0)
        std::memcpy (bytes + removeStart + headSize, object.getData(), object.getSize());

    if (newSize < oldSize)
        image.setSize (newSize);

    // Offsets of later slots move by the difference in size, +30 in that example.
    index.shiftFrom (slot + 1, (int) insertSize - (int) removed);
}

juce::String BankStore::slotName (int slot) const
{
    return read ([slot] (const View& view)
    {
        const auto offset = (size_t) view.offsetOf (slot);

        // A name needs 25 object bytes and 20 bytes inside the image from the offset.
        if (view.length (slot) < shortestNamedObject || view.size() < offset + nameLength)
            return juce::String();

        return ObjectText::printable (view.objectBytes (slot), 0, nameLength);
    });
}

juce::String BankStore::programCategory (int slot) const
{
    return read ([slot] (const View& view)
    {
        // Only program images carry categories, and objects shorter than a copyable one answer
        // empty.
        if (view.length (slot) < shortestCopyableObject || view.objectType() != ObjectTypeCode::program)
            return juce::String();

        return programCategoryName (view.categoryValue (slot));
    });
}

void BankStore::release()
{
    std::unique_lock<std::shared_mutex> guard (lock);
    changedSinceSaved = true;
    // The index falls back to no slots; objectType and layout stay until the next load.
    image.reset();
    index.reset (nullptr, 0, 0);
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

    // Indices 0..14 name a category; anything else, such as -1 or 15, reads as its number.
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

    // The result is zero-filled so that parts outside the source read as 0. With available 10,
    // position 8 and size 5, bytes 8 and 9 go to result positions 0 and 1. With position -3, bytes
    // 0 and 1 go to positions 3 and 4.
    juce::MemoryBlock result ((size_t) size, true);
    const auto first = juce::jmax ((juce::int64) 0, (juce::int64) position);
    const auto last = juce::jmin ((juce::int64) available, (juce::int64) position + size);

    if (first < last)
        result.copyFrom (static_cast<const char*> (bytes) + first,
                         (int) (first - position), (size_t) (last - first));

    return result;
}
