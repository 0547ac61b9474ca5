#pragma once

#include "objects/BankImageFixture.h"
#include "objects/ObjectTypeCode.h"
#include "objects/SetupFixture.h"

// What a test zone holds of what the key-zone table shows.
struct ZoneSpec
{
    int status = 2, lowKey = 0, highKey = 127, program = 1;
};

// A setup object whose zones hold the given statuses, key ranges and programs.
inline juce::MemoryBlock setupWithZones (const juce::String& name, const std::vector<ZoneSpec>& specs)
{
    std::vector<TestZone> zones (specs.size());

    for (size_t i = 0; i < specs.size(); ++i)
        zones[i].program = specs[i].program;

    auto setup = setupObject (zones, -1, name);

    for (size_t i = 0; i < specs.size(); ++i)
    {
        auto* zone = static_cast<juce::uint8*> (setup.bytes.getData()) + setup.zoneOffsets[i];
        zone[2] = (juce::uint8) specs[i].status;
        zone[18] = (juce::uint8) specs[i].lowKey;
        zone[19] = (juce::uint8) specs[i].highKey;
    }

    return setup.bytes;
}

// The store then holds these setups and no other, in slots up to 4200 (the
// user range begins at 4096).
inline void loadSetups (BankStore& store, const std::map<int, juce::MemoryBlock>& setups)
{
    constexpr int slotCount = 4200;
    loadObjects (store, ObjectTypeCode::setup, slotCount, setups, slotCount - 1);
}

// Four setups: 1 and 130 in the factory range, 4100 and 4101 in the user
// range; 130 has four zones, its third muted.
inline void loadTestSetups (BankStore& store)
{
    const ZoneSpec active { 2, 0, 127, 1 };

    loadSetups (store, { { 1, setupWithZones ("First", { active }) },
                         { 130, setupWithZones ("Split Layers", { { 2, 0, 47, 12 }, { 2, 48, 127, 300 },
                                                                   { 1, 36, 60, 5 }, { 2, 60, 96, 1024 } }) },
                         { 4100, setupWithZones ("User One", { active, active }) },
                         { 4101, setupWithZones ("User Two", { active }) } });
}
