/*
 * Helpers for the factory bank tests: they list a store's filled slots through its View, build
 * inclusive ranges of slot numbers and join two lists so they can be compared with filledSlots.
 */
#pragma once

#include <vector>
#include <juce_core/juce_core.h>

#include "objects/BankStore.h"

// The slots of a store that hold an object, in increasing order.
inline std::vector<int> filledSlots (const BankStore& store)
{
    return store.read ([] (const BankStore::View& view)
    {
        std::vector<int> slots;

        // Only slots 1 to slotLimit are visited; a slot counts as filled when its length is
        // positive.
        for (int slot = 1; slot <= view.slotLimit(); ++slot)
            if (view.length (slot) > 0)
                slots.push_back (slot);

        return slots;
    });
}

// Inclusive at both ends; empty when first is greater than last.
inline std::vector<int> slotRange (int first, int last)
{
    std::vector<int> slots;

    for (int slot = first; slot <= last; ++slot)
        slots.push_back (slot);

    return slots;
}

inline std::vector<int> joined (std::vector<int> a, const std::vector<int>& b)
{
    a.insert (a.end(), b.begin(), b.end());
    return a;
}
