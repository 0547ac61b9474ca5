#pragma once

#include <atomic>
#include <mutex>
#include <vector>
#include <juce_core/juce_core.h>

#include "objects/ByteScan.h"

// Where each slot's object begins in a bank image, searched only as far as
// readers ask. An instance reads a handful of slots when it starts, and
// searching the three images for every slot's marker costs more than reading
// their files; the bank pages still find every slot, as fast as one pass.
//
// Slots are found in increasing order: a slot's numbered open marker is the
// first one at or behind the place where the previous found slot's object
// begins, and a slot without one has no offset. An offset does not depend on
// the order in which slots are asked for. Asking for a slot whose marker is
// missing searches the rest of the image once and indexes every slot left.
//
// Threads: the image's owner guards the image with its lock. Readers that hold
// it shared may ask at once: the search runs under the index's own mutex and
// publishes how far it got, and an offset once found stays as it is while the
// image is shared. reset and shiftFrom run with the owner's lock held exclusively.
class BankSlotIndex
{
public:
    // The scan method is a choice of speed only: every method finds the same offsets.
    explicit BankSlotIndex (ByteScan::Method scanMethod = ByteScan::fastest()) noexcept : method (scanMethod) {}

    // A new index of slots 1..slotLimit, nothing searched yet. A null tag
    // leaves every slot without an offset.
    void reset (const char* numberedOpenTag, int markerSkip, int slotLimit);

    int slotLimit() const noexcept { return limit; }

    // The slot's first object byte in the image, 0 when its marker was not
    // found or the slot lies outside 1..slotLimit.
    int offsetOf (int slot, const juce::uint8* image, size_t imageSize);

    // The offset of the first slot from `slot` on that has one, or 0.
    int firstOffsetFrom (int slot, const juce::uint8* image, size_t imageSize);

    // The bytes in front of firstSlot's object grew or shrank by delta, and
    // firstSlot was asked for, so that the search goes on behind the change:
    // every offset from firstSlot on moves with its bytes.
    void shiftFrom (int firstSlot, int delta);

private:
    void searchThrough (int slot, const juce::uint8* image, size_t imageSize);
    void indexRemainingSlots (int firstSlot, const juce::uint8* image, size_t imageSize);
    int searchStart() const noexcept { return lastFoundSlot == 0 ? 0 : offsets[(size_t) lastFoundSlot]; }

    const ByteScan::Method method;
    const char* tag = nullptr;
    int skip = 0;
    int limit = 0;
    std::vector<int> offsets;            // index = slot; entry 0 is always 0
    std::atomic<int> searchedThrough { 0 };   // offsets[1..searchedThrough] are final
    std::mutex searching;                // guards lastFoundSlot and offsets past searchedThrough
    int lastFoundSlot = 0;
};
