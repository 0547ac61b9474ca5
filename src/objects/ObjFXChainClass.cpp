/*
 * Reads a chain's effect list in place inside bankStore.read, then copies the result into the
 * shared parse fields under parseLock through keepParsed. parseChain and parseChainLabels both
 * take that path. buildCategoryIndex walks the sorted slots once and appends each slot to every
 * list that one of its effects' codes belongs to.
 */
#include "objects/ObjFXChainClass.h"
#include "objects/FxEffectCodeTable.h"
#include "objects/ProgramObject.h"

namespace
{
    constexpr int shortestChain = 21;
    constexpr int markerByte = 20;
    constexpr int firstMarkerOffset = 20;
    constexpr int lastMarkerOffset = 59;
    constexpr int countBehindMarker = 349;
    constexpr int entryHeaderSize = 8;
    constexpr int mostSortedEffects = 15;

    // Returns the first offset m in 20..59 that holds 20 behind two zero bytes. A return of 0 can
    // only mean "not found", since the search starts at 20.
    int markerOffset (ObjectBytes chain)
    {
        for (int m = firstMarkerOffset; m <= lastMarkerOffset; ++m)
            if (chain.at (m) == markerByte && chain.at (m - 1) == 0 && chain.at (m - 2) == 0)
                return m;

        return 0;
    }
}

ObjFXChainClass::EffectList ObjFXChainClass::readEffectList (const BankStore::View& view, int slot)
{
    EffectList list;

    // A chain shorter than 21 bytes cannot reach even the first candidate marker at offset 20.
    if (view.length (slot) < shortestChain)
        return list;

    const auto chain = view.objectBytes (slot);
    const int marker = markerOffset (chain);

    if (marker == 0)
        return list;

    list.found = true;
    // The count is a signed byte. A negative count skips the loop, and labelOffset then lands just
    // behind the count byte.
    list.count = chain.signedAt (marker + countBehindMarker);
    juce::int64 position = marker + countBehindMarker + 1;

    for (int i = 0; i < list.count; ++i)
    {
        // IDs past the 32nd are dropped, but their entries are still stepped over, so labelOffset
        // still ends behind the last entry.
        if (i < effectIdSlots)
            list.ids[(size_t) i] = chain.be16 (position);

        // Each entry is 8 bytes plus n two-byte values, where n is the BE16 at entry + 6; n = 3
        // advances 14 bytes. Past the image end n reads 0, so each entry there advances 8.
        position += entryHeaderSize + 2 * chain.be16 (position + 6);
    }

    list.labelOffset = (int) position;
    return list;
}

void ObjFXChainClass::keepParsed (const EffectList& list)
{
    const juce::ScopedLock guard (parseLock);

    // The first call pads effectIds to 32 entries with -1, so set() below writes in place instead
    // of appending.
    if (effectIds.size() < effectIdSlots)
        effectIds.insertMultiple (-1, 0, effectIdSlots - effectIds.size());

    effectCount = list.found ? list.count : 0;
    labelOffset = list.found ? list.labelOffset : 0;

    // Only the first min(effectCount, 32) IDs are written; the entries past them keep their
    // previous values.
    for (int i = 0; i < juce::jmin (effectCount, (int) effectIdSlots); ++i)
        effectIds.set (i, list.ids[(size_t) i]);
}

void ObjFXChainClass::parseChain (int slot)
{
    keepParsed (bankStore.read ([slot] (const BankStore::View& view) { return readEffectList (view, slot); }));
}

juce::MemoryBlock ObjFXChainClass::parseChainLabels (int slot)
{
    // The lock is held across the read and the label copy, so the parse fields and the returned
    // section come from one parse. keepParsed takes the re-entrant lock again inside.
    const juce::ScopedLock guard (parseLock);

    return bankStore.read ([this, slot] (const BankStore::View& view)
    {
        const auto list = readEffectList (view, slot);
        keepParsed (list);

        if (! list.found)
            return juce::MemoryBlock();

        const int sectionSize = ProgramObject::labelSectionSize (view.objectBytes (slot), list.labelOffset);
        return view.copyRange (slot, list.labelOffset, sectionSize);
    });
}

juce::Array<int>& ObjFXChainClass::categoryList (int list)
{
    // The arrays are non-const members, so casting away const lets this share chainsOfCategory's
    // range rule.
    return const_cast<juce::Array<int>&> (chainsOfCategory (list));
}

const juce::Array<int>& ObjFXChainClass::chainsOfCategory (int list) const
{
    // 0..15 pick categoryLists. 16, negative numbers and larger numbers fall to eqList, so a loop
    // over listCount reaches all 17 arrays.
    return juce::isPositiveAndBelow (list, EffectCategories::eqList) ? categoryLists[list] : eqList;
}

void ObjFXChainClass::buildCategoryIndex()
{
    // The flag is set before the walk, so any later call returns at once.
    if (categoryIndexBuilt)
        return;

    categoryIndexBuilt = true;
    // The table stays in effectCodes, which keeps the code pointers below valid for the whole
    // walk.
    effectCodes = FxEffectCodeTable::bytes();

    for (int list = 0; list < EffectCategories::listCount; ++list)
        categoryList (list).clearQuick();

    const auto lastParsed = bankStore.read ([this] (const BankStore::View& view)
    {
        EffectList parsed;

        for (int slot = 0; slot < sortedSlots; ++slot)
        {
            const auto chain = readEffectList (view, slot);

            if (! chain.found)
                continue;

            // parsed follows the last chain found, including ones skipped below. keepParsed
            // therefore leaves the parse fields describing that chain.
            parsed = chain;

            // A chain with no effects or with more than 15 joins no list.
            if (chain.count < 1 || chain.count > mostSortedEffects)
                continue;

            for (int j = 0; j < chain.count; ++j)
            {
                const int id = chain.ids[(size_t) j];

                if (id >= FxEffectCodeTable::entryCount)
                    continue;

                const auto* code = static_cast<const char*> (effectCodes.getData()) + id * FxEffectCodeTable::codeLength;

                // Every match adds the slot once more. Two Reverb effects add it twice, and "CRvb"
                // adds it to both Reverb and Chorus.
                for (int list = 0; list < EffectCategories::listCount; ++list)
                    if (EffectCategories::listHoldsCode (list, code))
                        categoryList (list).add (slot);
            }
        }

        return parsed;
    });

    keepParsed (lastParsed);
}
