/*
 * Copies the zone data of the setup in edit under its editLock. It locates the zones, reads the
 * stored count at an offset that depends on the common image's layout, then fills up to 16 rows
 * from each zone's image.
 */
#include "pages/SetupZones.h"

#include "objects/ObjMultiClass.h"
#include "objects/ObjectBytes.h"

namespace
{
    constexpr int newLayoutZoneCountAt = 67, oldLayoutZoneCountAt = 49;
    constexpr int statusByte = 2, lowKeyByte = 18, highKeyByte = 19;
    constexpr int programFromBlockOffset = 16;
}

SetupZones readSetupZones (ObjMultiClass& multi)
{
    const juce::ScopedLock guard (multi.editLock);
    multi.locateZones();

    SetupZones read;
    const auto& common = *multi.common;
    read.count = ObjectBytes::of (common.image).at (common.newLayout ? newLayoutZoneCountAt : oldLayoutZoneCountAt);

    for (int r = 0; r < juce::jmin (read.count, (int) SetupZones::rowCount); ++r)
    {
        const auto* zone = multi.zones[r];

        if (zone == nullptr)
            continue;

        const auto bytes = ObjectBytes::of (zone->image);
        auto& shown = read.zones[(size_t) r];
        shown.status = bytes.at (statusByte);
        shown.lowKey = bytes.at (lowKeyByte);
        shown.highKey = bytes.at (highKeyByte);
        // The program is read with signedBe16, 16 bytes past the zone's program block; when no
        // block was found (offset 0), the program is left at 0.
        shown.program = zone->programBlockOffset > 0 ? bytes.signedBe16 (zone->programBlockOffset + programFromBlockOffset) : 0;
    }

    return read;
}
