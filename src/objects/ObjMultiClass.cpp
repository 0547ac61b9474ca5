/*
 * The common block and every zone hold a reference to ObjMultiClass's editLock, so each parameter
 * read, setImage and locateZones serialise on that one re-entrant lock. setImage and locateZones
 * both walk the bytes with the SetupObject helpers, rotate controller lists in place and keep the
 * offsets found as clamped ints.
 */
#include "objects/ObjMultiClass.h"
#include "objects/SetupObject.h"

namespace
{
    int toOffset (juce::int64 position) noexcept
    {
        // Clamps to 0..INT_MAX, so a negative position reads as 0 and a huge one as INT_MAX
        // instead of wrapping.
        return (int) juce::jlimit ((juce::int64) 0, (juce::int64) std::numeric_limits<int>::max(), position);
    }
}

int subObjMltCommon::getParameter (int id) const
{
    const juce::ScopedLock guard (editLock);
    return SetupObject::commonParameter (ObjectBytes::of (image), id);
}

void subObjZone::setImage (const juce::MemoryBlock& bytes)
{
    const juce::ScopedLock guard (editLock);
    // newLayout is set even for empty bytes, which leave every offset as it was.
    newLayout = true;
    image.replaceAll (bytes.getData(), bytes.getSize());   // copy-assigning an empty block would memcpy to null

    if (image.isEmpty())
        return;

    const auto zone = ObjectBytes::of (image);
    // A zone that is not walked keeps an all-zero ZoneLayout, so each offset below comes out 0.
    const bool walked = zone.size >= SetupObject::shortestWalkedImage;
    const auto layout = walked ? SetupObject::walkZone (zone, 0) : SetupObject::ZoneLayout {};

    entryBase = walked ? (int) SetupObject::firstListEntryBase : 0;
    entryCount = toOffset (layout.entryCount);
    listStart = toOffset (layout.listStart);
    listCount = toOffset (layout.listCount);
    // The +5 and +45 apply only after a walk; an unwalked zone stores 0, not 5 and 45.
    programBlockOffset = toOffset (walked ? layout.programBlock + 5 : 0);
    tailOffset = toOffset (layout.tail);
    tailWordOffset = toOffset (walked ? layout.tail + 45 : 0);

    // The offsets above come from the walk before the rotation, which then changes the image's own
    // bytes.
    if (walked)
        SetupObject::rotateControllerList (static_cast<juce::uint8*> (image.getData()), zone.size, layout.tail);
}

int subObjZone::getEntryParameter (int id) const
{
    const juce::ScopedLock guard (editLock);
    return SetupObject::entryParameter (ObjectBytes::of (image), entryCount, id);
}

int subObjZone::getListParameter (int id) const
{
    const juce::ScopedLock guard (editLock);
    return SetupObject::listParameter (ObjectBytes::of (image), listStart, listCount, id);
}

//==============================================================================
ObjMultiClass::ObjMultiClass()
    : common (std::make_unique<subObjMltCommon> (editLock))
{
    for (int i = 0; i < zoneCount; ++i)
        zones.add (new subObjZone (editLock));
}

void ObjMultiClass::locateZones()
{
    const juce::ScopedLock guard (editLock);

    // The arrays grow once to 16 entries and are never shrunk.
    if (zoneOffsets.size() < zoneCount)
    {
        zoneOffsets.insertMultiple (-1, 0, zoneCount - zoneOffsets.size());
        zoneSizes.insertMultiple (-1, 0, zoneCount - zoneSizes.size());
    }

    // Both arrays are cleared on every call, so zones not walked this time read 0.
    zoneOffsets.fill (0);
    zoneSizes.fill (0);

    const auto setup = ObjectBytes::of (image);
    auto zoneStart = (juce::int64) SetupObject::firstZoneOffset;

    for (int i = 0; i < SetupObject::zonesToWalk (setup); ++i)
    {
        const auto zone = SetupObject::walkZone (setup, zoneStart);
        // A zone's list is rotated before the next walk starts at zone.end.
        SetupObject::rotateControllerList (static_cast<juce::uint8*> (image.getData()), setup.size, zone.tail);

        zoneOffsets.set (i, toOffset (zoneStart));
        zoneSizes.set (i, toOffset (zone.end - zoneStart));
        // Zones follow each other with no gap: a zone from 1000 to 2400 stores offset 1000 and
        // size 1400, and the next zone starts at 2400.
        zoneStart = zone.end;
    }
}
