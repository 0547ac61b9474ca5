#pragma once

#include <array>

#include "objects/EffectCategories.h"
#include "objects/ObjectStores.h"

// The FX chain store (type 156), loaded from the FX chain bank data file or the
// factory bank. On top of the store it parses one chain's effect list, to find
// where the chain's control labels begin, and sorts the store's chains into
// effect categories once.
//
// A chain: name, effect items, then the marker byte 20 behind two zero bytes
// somewhere in bytes 20..59; the signed effect count 349 bytes behind the
// marker; the effect entries (ID, 4 bytes, value count n, n two-byte values);
// then the chain's control label section. Chains are read in place in the bank
// image, a byte at or past the image's end reading as 0.
//
// Threads: parseChain runs on the thread of whoever applies a channel's
// program, the MIDI input thread as well as the message thread, so parseLock
// guards what it leaves behind (effectCount, effectIds, labelOffset): hold it
// from the parse to the last read of its results. Lock order: a program edit
// buffer's editLock, then parseLock, then the store's own lock. The category
// lists are built and read on the message thread only.
class ObjFXChainClass : public ObjectTypeStore
{
public:
    static constexpr int effectIdSlots = 32;
    static constexpr int sortedSlots = 8120;    // slots 0..8119 join the category lists

    // Sets effectCount, effectIds and labelOffset for the chain in that slot:
    // 0 and 0 when the slot holds no chain or the chain has no effect list. Only
    // the first 32 effects keep their IDs.
    void parseChain (int slot);

    // Parses the chain as parseChain does and, in the same look at the store,
    // copies its control label section from labelOffset; empty when the chain
    // has no effect list or the section runs past the bank image.
    juce::MemoryBlock parseChainLabels (int slot);

    // Fills the 17 category lists the first time; does nothing later, so chains
    // stored afterwards change no list.
    void buildCategoryIndex();

    // List 0..15 ("Reverb" .. "Guitar"); any other number the EQ list. Empty
    // until the index is built.
    const juce::Array<int>& chainsOfCategory (int list) const;

    bool categoryIndexBuilt = false;
    juce::Array<int> categoryLists[EffectCategories::eqList];   // "Reverb" .. "Guitar": slot numbers
    juce::Array<int> eqList;
    juce::MemoryBlock effectCodes;
    int effectCount = 0;
    juce::Array<int> effectIds;
    int labelOffset = 0;
    juce::CriticalSection parseLock;

private:
    struct EffectList
    {
        bool found = false;               // the slot holds a chain with an effect list
        int count = 0;
        std::array<int, effectIdSlots> ids {};
        int labelOffset = 0;
    };

    static EffectList readEffectList (const BankStore::View& view, int slot);
    void keepParsed (const EffectList& list);
    juce::Array<int>& categoryList (int list);
};
