#pragma once

#include "objects/ObjectBytes.h"

// The setup object as far as the plug-in reads it (numbers big-endian):
//   0..19 name, 20 "ZT5", 26 category, 67 zone count; bytes 0..461 are the
//   common block, the zones follow one after the other from 462, and further
//   sections behind the last zone are carried unread.
//
// A zone, from its first byte z:
//   z .. z+39 head; z+40 BE32 N; N first-list entries of 53 bytes (3 when the
//   entry's byte 2 is 0xFF); 4 bytes; BE32 M; M second-list entries of 157
//   bytes (4 when the entry's byte 3 is 0xFF); eight tagged blocks; the program
//   block and its chain of blocks; the tail e with the controller list (count at
//   e+52, 4-byte entries 0, controller, value, 0xFF from e+54, then 2 bytes).
//
// The walk keeps a pointer p to the last byte it has passed, as the instrument
// lays the zone out. Setup data also arrives from the instrument and from data
// files, so the walk holds on any bytes: positions are 64-bit, and the entry
// counts never drive a loop past the end of the bytes.
namespace SetupObject
{
    enum : int
    {
        commonBlockSize     = 462,
        zoneCountByte       = 67,
        firstZoneOffset     = commonBlockSize,
        zoneCapacity        = 16,
        shortestWalkedImage = 1000,   // a shorter setup or zone is not walked
        firstListStart      = 43,     // p before the first first-list entry, from z
        firstListEntryBase  = 35
    };

    struct ZoneLayout
    {
        juce::int64 entryCount = 0;      // first-list entries that begin inside the bytes
        juce::int64 listStart = 0;       // p before the first second-list entry
        juce::int64 listCount = 0;       // second-list entries that begin inside the bytes
        juce::int64 programBlock = 0;    // p behind the tagged blocks
        juce::int64 tail = 0;            // e
        juce::int64 end = 0;             // where the next zone begins
    };

    // The zone that begins at zoneStart.
    ZoneLayout walkZone (ObjectBytes bytes, juce::int64 zoneStart) noexcept;

    // The zone count the walk takes: byte 67, at most 16 (only 16 zones exist);
    // 0 for bytes too short to be walked.
    int zonesToWalk (ObjectBytes bytes) noexcept;

    // When the controller list at tail e begins with controller 1, that entry
    // moves behind the next two (1, 7, 10 becomes 7, 10, 1), in place. Only
    // whole entries of the list that lie inside the bytes move: a list of two
    // entries swaps them, a list of one stays.
    void rotateControllerList (juce::uint8* data, juce::int64 size, juce::int64 tail) noexcept;

    // A common-block parameter by its id (3000 + k .. 3400 + k, 3162 .. 3175);
    // 0 for any other id.
    int commonParameter (ObjectBytes common, int id) noexcept;

    // Field id % 10 of first-list entry id / 10 of a walked zone; 0 for an
    // entry at or past entryCount and for the fields the list has not.
    int entryParameter (ObjectBytes zone, juce::int64 entryCount, int id) noexcept;

    // Field id % 100 of second-list entry id / 100 of a walked zone; 0 for an
    // entry at or past listCount and for the fields the list has not.
    int listParameter (ObjectBytes zone, juce::int64 listStart, juce::int64 listCount, int id) noexcept;
}
