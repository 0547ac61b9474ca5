/*
 * Turns a grid's fill request into the slots it lists, all read inside one call to the store's
 * read. Category mode scans every slot from 0 for a matching category value. The other modes go
 * through rangeFor, which maps them to an inclusive slot range and says whether only filled slots
 * count.
 */
#include "kit/GridRows.h"
#include "objects/BankStore.h"

#include <optional>

namespace
{
    constexpr int firstUpperSlot = 4096;
    // A slot counts as filled only when its length is over 20; 20 or less is treated as empty.
    constexpr int longestEmptySlot = 20;

    struct SlotRange
    {
        int first, last;     // inclusive
        bool filledOnly;
    };

    // The block modes and the plain ones as a range of slots; none lists nothing.
    std::optional<SlotRange> rangeFor (int mode, int arg, int slotLimit)
    {
        switch (mode)
        {
            case gridEverySlot: return SlotRange { 1, slotLimit, false };
            case gridFilled:    return SlotRange { 1, slotLimit, true };
            case gridBlock:
                switch (arg)
                {
                    // Capped at the slot limit; unlike the plain modes, which start at 1, this
                    // block starts at slot 0.
                    case gridLowerBlock:     return SlotRange { 0, juce::jmin (firstUpperSlot - 1, slotLimit), true };
                    case gridUpperBlock:     return SlotRange { firstUpperSlot, slotLimit, true };
                    case gridEveryUpperSlot: return SlotRange { firstUpperSlot, slotLimit, false };
                    default:                 return std::nullopt;
                }
            default: return std::nullopt;
        }
    }
}

juce::Array<int> gridRows (const BankStore* store, int mode, int arg)
{
    if (store == nullptr)
        return {};

    return store->read ([mode, arg] (const BankStore::View& view)
    {
        juce::Array<int> rows;
        const int slotLimit = view.slotLimit();

        if (mode == gridCategory)
        {
            for (int slot = 0; slot < slotLimit; ++slot)
                if (view.categoryValue (slot) == arg)
                    rows.add (slot);

            return rows;
        }

        const auto range = rangeFor (mode, arg, slotLimit);

        // A limit below the range start, such as 3000 for the upper block (4096 to 3000), gives an
        // empty list instead of a negative reservation.
        if (! range.has_value() || range->last < range->first)
            return rows;

        rows.ensureStorageAllocated (range->last - range->first + 1);

        for (int slot = range->first; slot <= range->last; ++slot)
            if (! range->filledOnly || view.length (slot) > longestEmptySlot)
                rows.add (slot);

        return rows;
    });
}

juce::String formatObjectId (int id)
{
    // Longer numbers stay whole: 7 gives "0007", and 12345 stays "12345".
    return juce::String (id).paddedLeft ('0', 4);
}
