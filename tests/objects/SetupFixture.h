/*
 * Builds byte images of setup objects for tests. setupObject writes a 462-byte common block,
 * appends each TestZone through SetupFixture::appendZone and ends with a 40-byte trailer.
 * appendZone lays down, in order, the zone head, both entry lists, the tagged blocks, the program
 * chain and the controller tail. TestSetup records where each zone starts and how long it is, so a
 * test can compare what a walk finds against what was built. firstListValue and secondListValue
 * give the value stored in every field, so a test can predict any field of entry k without keeping
 * the bytes.
 */
#pragma once

#include "objects/ObjectBuilder.h"

// The value a test setup holds in field f of entry k of a zone's first list
// (f = 0, 2..7) and second list (f = 0, 2..18).
inline int firstListValue (int k, int f)
{
    // Fields with no case here (1, and 8 or more) read 0. Field 0 changes sign with k: entry 1
    // holds -301 and entry 2 holds 302.
    switch (f)
    {
        case 0:  return k % 2 == 0 ? 300 + k : -(300 + k);
        case 2:  return 400 + k;
        case 3:  return -(500 + k);
        case 4:  return k + 4;
        case 5:  return -(k + 5);
        case 6:  return k + 6;
        case 7:  return k;
        default: return 0;
    }
}

// Fields 11..17 hold f + k, so field 13 of entry 2 holds 15. Field 1 and fields above 18 read 0.
inline int secondListValue (int k, int f)
{
    switch (f)
    {
        case 0:  return 1000 + k;
        case 2:  return -(1100 + k);
        case 3:  return 1200 + k;
        case 4:  return 10 + k;
        case 5:  return -(20 + k);
        case 6:  return 30 + k;
        case 7:  return 40 + k;
        case 8:  return 50 + k;
        case 9:  return -(60 + k);
        case 10: return 70 + k;
        case 18: return -(80 + k);
        default: return f >= 11 && f <= 17 ? f + k : 0;
    }
}

struct TestZone
{
    std::vector<bool> firstList { true, false, true };     // false: a placeholder entry
    // With its third entry a placeholder, the default second list takes 6 × 157 + 4 = 946 bytes,
    // and a default zone comes to 1344 bytes in all.
    std::vector<bool> secondList { true, true, false, true, true, true, true };   // zones under 1000 bytes are not walked
    // Each tag word appends one block sized by taggedBlockSize, so the eight default tag-0 blocks
    // add 80 bytes.
    std::vector<juce::uint32> tags = std::vector<juce::uint32> (8, 0);
    // When set, the program block is followed by the byte-counted run in appendProgramChain
    // instead of the three length blocks.
    bool byteCountedChain = false;
    int programBlockExtra = 0;                              // bytes carried behind the program block
    int program = 1;
    std::vector<int> controllers { 7, 10 };
};

struct TestSetup
{
    juce::MemoryBlock bytes;
    std::vector<juce::int64> zoneOffsets, zoneSizes;

    // Zone i's bytes as they stand in the setup.
    juce::MemoryBlock zone (int i) const
    {
        return { static_cast<const char*> (bytes.getData()) + zoneOffsets[(size_t) i], (size_t) zoneSizes[(size_t) i] };
    }
};

namespace SetupFixture
{
    // Any tag above 4, 0xFFFFFFFF included, gets a 6-byte block.
    inline int taggedBlockSize (juce::uint32 tag)
    {
        switch (tag)
        {
            case 0:  return 10;
            case 1:  return 12;
            case 2:  return 21;
            case 3:  return 39;
            case 4:  return 9;
            default: return 6;
        }
    }

    inline void appendFirstList (ObjectBuilder& object, const std::vector<bool>& entries)
    {
        for (int k = 0; k < (int) entries.size(); ++k)
        {
            if (! entries[(size_t) k])
            {
                // A placeholder's last byte 0xFF sits at offset 2, where a full entry keeps field
                // 7, so that field reads as -1.
                object.u8 (0).u8 (0).u8 (0xFF);
                continue;
            }

            // A full entry is 53 zero bytes with fields written at fixed offsets from its start e.
            // Fields 1, 8 and 9 stay 0, matching firstListValue.
            const auto e = object.size();
            object.zeros (53);
            object.put8 (e + 2, firstListValue (k, 7));
            object.put16 (e + 3, firstListValue (k, 0));
            object.put16 (e + 13, firstListValue (k, 2));
            object.put16 (e + 15, firstListValue (k, 3));
            object.put8 (e + 17, firstListValue (k, 6));
            object.put8 (e + 20, firstListValue (k, 4));
            object.put8 (e + 22, firstListValue (k, 5));
        }
    }

    inline void appendSecondList (ObjectBuilder& object, const std::vector<bool>& entries)
    {
        for (int k = 0; k < (int) entries.size(); ++k)
        {
            if (! entries[(size_t) k])
            {
                // Here the 0xFF lands at offset 3, the byte that holds field 7 in a full
                // second-list entry.
                object.u8 (0).u8 (0).u8 (0).u8 (0xFF);
                continue;
            }

            const auto e = object.size();
            // 157 bytes per full entry. Fields 11..17 fill the seven bytes from e + 46, and fields
            // 8 and 9 follow them at e + 53 and e + 54.
            object.zeros (157);
            object.put8 (e + 2, secondListValue (k, 6));
            object.put8 (e + 3, secondListValue (k, 7));
            object.put16 (e + 4, secondListValue (k, 0));
            object.put16 (e + 24, secondListValue (k, 2));
            object.put16 (e + 26, secondListValue (k, 3));
            object.put8 (e + 32, secondListValue (k, 4));
            object.put8 (e + 34, secondListValue (k, 5));
            object.put8 (e + 44, secondListValue (k, 18));
            object.put8 (e + 45, secondListValue (k, 10));

            for (int f = 11; f <= 17; ++f)
                object.put8 (e + 46 + (f - 11), secondListValue (k, f));

            object.put8 (e + 53, secondListValue (k, 8));
            object.put8 (e + 54, secondListValue (k, 9));
        }
    }

    // The program block and what follows it up to the zone's tail.
    inline void appendProgramChain (ObjectBuilder& object, const TestZone& zone)
    {
        const auto block = object.size();
        object.zeros (56);
        object.put16 (block + 20, zone.program);

        if (zone.byteCountedChain)
        {
            // Byte 45 of the block flags this run and the block's last byte holds x. Then come x +
            // 5 zeros and y, y + 5 zeros and w1, w1 + 4 zeros, then five zeros, w2 and w2 - 4
            // zeros: 34 bytes behind the block.
            constexpr int x = 3, y = 2, w1 = 4, w2 = 7;
            object.put8 (block + 45, 1);
            object.put8 (block + 55, x);
            object.zeros (x + 5).u8 (y);
            object.zeros (y + 5).u8 (w1);
            object.zeros (w1 + 4);
            object.zeros (5).u8 (w2).zeros (w2 + 2 - 6);
            return;
        }

        if (zone.programBlockExtra > 0)
        {
            // The extra bytes are marked by a flag at block + 52 and a 16-bit count at block + 54.
            // An extra of 5 puts five zero bytes before the length blocks.
            object.put8 (block + 52, 1);
            object.put16 (block + 54, zone.programBlockExtra);
            object.zeros (zone.programBlockExtra);
        }

        // Two blocks with their lengths, one whose length does not count.
        object.u16 (0).u8 (1).u8 (0).u16 (8).zeros (8);
        object.u16 (0).u8 (1).u8 (0).u16 (12).zeros (12);
        // This header's flag byte is 0, so no bytes follow its length of 99. The three headers add
        // 14 + 18 + 6 = 38 bytes.
        object.u16 (0).u8 (0).u8 (0).u16 (99);
    }

    inline void appendZone (ObjectBuilder& object, const TestZone& zone, int index)
    {
        // The head is 0x03 0x1B, the zone index twice and 36 zeros, which puts the first list's
        // 32-bit count at zone offset 40.
        object.u8 (0x03).u8 (0x1B).u8 (index).u8 (index).zeros (36);
        object.u32 ((juce::uint32) zone.firstList.size());
        appendFirstList (object, zone.firstList);
        object.zeros (4).u32 ((juce::uint32) zone.secondList.size());
        appendSecondList (object, zone.secondList);

        for (auto tag : zone.tags)
        {
            const auto start = object.size();
            object.zeros (taggedBlockSize (tag));
            // The tag's high 16 bits go at +2 and its low 16 bits at +4 of its block.
            object.put16 (start + 2, (int) (tag >> 16));
            object.put16 (start + 4, (int) (tag & 0xFFFF));
        }

        appendProgramChain (object, zone);

        // The tail starts on the chain's last byte, one before the 53 new zeros. The zone
        // therefore ends 56 + 4 × controllers bytes after it: 64 bytes with the default two
        // controllers.
        const auto tail = object.size() - 1;
        object.zeros (53);
        object.put16 (tail + 45, 0x1234);
        // The count fills the last two of the 53 bytes, right before the 4-byte controller
        // entries.
        object.put16 (tail + 52, (int) zone.controllers.size());

        for (auto controller : zone.controllers)
            object.u8 (0).u8 (controller).u8 (controller == 10 ? 64 : 100).u8 (0xFF);

        object.zeros (2);
    }
}

// A setup object: the common block (name, "ZT5", zone count) and the zones,
// then a trailer of carried bytes.
inline TestSetup setupObject (const std::vector<TestZone>& zones, int zoneCountByte = -1,
                              const juce::String& name = "Test Setup")
{
    ObjectBuilder object;
    object.text (name, 20).text ("ZT5", 3).u8 (3);
    object.zeros (462 - object.size());
    // A non-negative zoneCountByte replaces the real count, so a test can claim more zones than
    // were built.
    object.put8 (67, zoneCountByte >= 0 ? zoneCountByte : (int) zones.size());

    TestSetup setup;

    for (int i = 0; i < (int) zones.size(); ++i)
    {
        // Offsets count from the setup's first byte, so zone 0 always starts at 462.
        const auto start = object.size();
        SetupFixture::appendZone (object, zones[(size_t) i], i);
        setup.zoneOffsets.push_back (start);
        setup.zoneSizes.push_back (object.size() - start);
    }

    // The trailer bytes run from 0xA0 to 0xC7 and belong to no zone.
    for (int i = 0; i < 40; ++i)
        object.u8 (0xA0 + i);

    setup.bytes = object.block();
    return setup;
}
