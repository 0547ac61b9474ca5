#pragma once

#include "objects/BankImageFixture.h"

// A store of the given type holding these named objects, in slots up to 4200
// (the user range begins at 4096).
inline void loadNamedObjects (BankStore& store, int type, const std::map<int, juce::String>& names)
{
    constexpr int slotCount = 4200;
    std::map<int, juce::MemoryBlock> objects;

    for (const auto& [id, name] : names)
        objects[id] = bytesOf (namedObject (name, 40));

    loadObjects (store, type, slotCount, objects, slotCount - 1);
}

// The same with one object per ID, named "Object <id>".
inline void loadNamedObjects (BankStore& store, int type, std::initializer_list<int> ids)
{
    std::map<int, juce::String> names;

    for (const int id : ids)
        names[id] = "Object " + juce::String (id);

    loadNamedObjects (store, type, names);
}
