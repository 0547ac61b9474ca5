#pragma once

#include <map>
#include <vector>
#include <juce_core/juce_core.h>

#include "objects/BankImageFixture.h"
#include "objects/ObjectTypeCode.h"
#include "objects/ZT5Class.h"
#include "support/ScopedTempHome.h"

// The factory's program, setup and FX chain banks, loaded as a plug-in
// instance loads them, in a private home folder.
struct FactoryStores
{
    FactoryStores()
    {
        for (const int type : { ObjectTypeCode::program, ObjectTypeCode::setup, ObjectTypeCode::fxChain })
            objects.loadFactoryBank (type);
    }

    const BankStore& programs() const { return objects.programBank->bankStore; }
    const BankStore& setups() const   { return objects.setupBank->bankStore; }

    ScopedTempHome home;
    ZT5Class objects;
};

// A program object of the given length whose category byte (30) holds the
// category, when the object is long enough to hold it.
inline juce::MemoryBlock programWithCategory (const juce::String& name, int category, int length = 60)
{
    auto bytes = bytesOf (namedObject (name, length - 20));

    if (length > 30)
        bytes[30] = (char) (juce::int8) category;

    return bytes;
}

// A program bank of slots 1..highestSlot + 1 holding the given objects.
inline void loadPrograms (BankStore& store, const std::map<int, juce::MemoryBlock>& objects, int highestSlot)
{
    int lastSlot = 0;

    for (auto& entry : objects)
        lastSlot = juce::jmax (lastSlot, entry.first);

    loadObjects (store, ObjectTypeCode::program, lastSlot, objects, highestSlot);
}

inline std::vector<int> asVector (const juce::Array<int>& rows)
{
    return { rows.begin(), rows.end() };
}
