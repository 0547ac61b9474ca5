/*
 * Finds the parts of each zone of a setup object by stepping through them, since each part's
 * length depends on bytes inside it. From the zone's start, walkZone passes a first list, a second
 * list, eight tagged blocks whose sizes their tags choose, a program block, a tail whose shape a
 * flag byte selects, and a closing controller list. In both lists an entry is a short placeholder
 * when its marker byte is 0xFF. entryParameter and listParameter walk their list again up to the
 * wanted entry and read one field by number, while commonParameter reads fixed offsets of the
 * common bytes.
 */
#include "objects/SetupObject.h"

#include <algorithm>

namespace SetupObject
{
    namespace
    {
        constexpr int placeholder = 0xFF;
        constexpr int taggedBlockCount = 8;
        constexpr int controllerEntrySize = 4;
        constexpr int firstRotatedController = 1;

        struct ListShape
        {
            int placeholderByte;   // from p: the entry's byte that marks a placeholder
            int placeholderSize;
            int entrySize;
        };

        // First list: 0xFF at byte 3 makes a 3-byte placeholder, otherwise the entry is 53 bytes.
        // Second list: the marker is byte 4, giving 4 or 157 bytes.
        constexpr ListShape firstList  { 3, 3, 53 };
        constexpr ListShape secondList { 4, 4, 157 };

        struct ListWalk
        {
            juce::int64 p;
            juce::int64 entries;   // entries passed
        };

        // An entry that would begin past the end reads as zeros and ends the walk.
        ListWalk stepOverList (ObjectBytes bytes, juce::int64 p, juce::int64 entries, ListShape shape) noexcept
        {
            juce::int64 passed = 0;

            // The walk also stops once p + 1 reaches the end, so passed can fall short of entries.
            // Example, first list from p = 0 with a normal entry, a placeholder, then a normal
            // entry: p goes 53, 56, 109.
            for (; passed < entries && p + 1 < bytes.size; ++passed)
                p += bytes.at (p + shape.placeholderByte) == placeholder ? shape.placeholderSize : shape.entrySize;

            return { p, passed };
        }

        int taggedBlockSize (juce::uint32 tag) noexcept
        {
            // Any tag other than 0..4 gives 6 bytes.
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

        // Behind the program block: either a chain of byte-counted blocks, or
        // four blocks each of which carries its length when its length flag is set.
        juce::int64 tailOf (ObjectBytes bytes, juce::int64 p) noexcept
        {
            constexpr int byteCountedChainFlag = 46;

            // A 1 at byte 46 selects the chained form, where each block starts at the previous
            // start plus a count byte plus a fixed amount. With 10 at p + 56, q is p + 72.
            if (bytes.at (p + byteCountedChainFlag) == 1)
            {
                const auto q = p + bytes.at (p + 56) + 62;
                const auto r = q + bytes.at (q) + 6;
                const auto s = r + bytes.at (r) + 4;
                return s + bytes.at (s + 6) + 2;
            }

            // A block's length is its 16-bit word when its signed flag byte is above 0, and 0
            // otherwise. The first block has its flag at 53 and its length at 55; each of the
            // three blocks after it has a 6-byte head, with the flag at 3 and the length at 5.
            const auto lengthOf = [bytes] (juce::int64 flag, juce::int64 length) -> juce::int64
            {
                return bytes.signedAt (flag) > 0 ? bytes.be16 (length) : 0;
            };

            auto q = p + 56 + lengthOf (p + 53, p + 55);

            for (int block = 0; block < 3; ++block)
                q += 6 + lengthOf (q + 3, q + 5);

            return q;
        }

        int firstListField (ObjectBytes bytes, juce::int64 p, int field) noexcept
        {
            switch (field)
            {
                // Field 1, and any field past 7, reads as 0.
                case 0:  return bytes.signedBe16 (p + 4);
                case 2:  return bytes.signedBe16 (p + 14);
                case 3:  return bytes.signedBe16 (p + 16);
                case 4:  return bytes.signedAt (p + 21);
                case 5:  return bytes.signedAt (p + 23);
                case 6:  return bytes.signedAt (p + 18);
                case 7:  return bytes.signedAt (p + 3);
                default: return 0;
            }
        }

        int secondListField (ObjectBytes bytes, juce::int64 p, int field) noexcept
        {
            // Fields 11..17 are seven consecutive bytes from 47.
            if (field >= 11 && field <= 17)
                return bytes.signedAt (p + 47 + (field - 11));

            switch (field)
            {
                case 0:  return bytes.signedBe16 (p + 5);
                case 2:  return bytes.signedBe16 (p + 25);
                case 3:  return bytes.signedBe16 (p + 27);
                case 4:  return bytes.signedAt (p + 33);
                case 5:  return bytes.signedAt (p + 35);
                case 6:  return bytes.signedAt (p + 3);
                case 7:  return bytes.signedAt (p + 4);
                case 8:  return bytes.signedAt (p + 54);
                case 9:  return bytes.signedAt (p + 55);
                case 10: return bytes.signedAt (p + 46);
                case 18: return bytes.signedAt (p + 45);
                case 19: return bytes.signedAt (p + 54);
                default: return 0;
            }
        }
    }

    ZoneLayout walkZone (ObjectBytes bytes, juce::int64 zoneStart) noexcept
    {
        ZoneLayout zone;

        // The first list starts at firstListStart, and its entry count is the 32-bit word at byte
        // 40 of the zone.
        const auto first = stepOverList (bytes, zoneStart + firstListStart, bytes.be32 (zoneStart + 40), firstList);
        zone.entryCount = first.entries;

        auto p = first.p;
        // The second list's count sits 5 bytes into the 8-byte head behind the first list; the
        // list itself begins after that head.
        const auto secondCount = bytes.be32 (p + 5);
        p += 8;
        zone.listStart = p;

        const auto second = stepOverList (bytes, p, secondCount, secondList);
        zone.listCount = second.entries;
        p = second.p;

        // Each block's size comes from its tag word at offset 3: tag 2 adds 21.
        for (int block = 0; block < taggedBlockCount; ++block)
            p += taggedBlockSize (bytes.be32 (p + 3));

        zone.programBlock = p;
        zone.tail = tailOf (bytes, p);
        // The zone ends after the tail's 56 bytes and its 4-byte controller entries: a count of 3
        // at tail + 52 puts the end at tail + 68.
        zone.end = zone.tail + 56 + controllerEntrySize * (juce::int64) bytes.be16 (zone.tail + 52);
        return zone;
    }

    int zonesToWalk (ObjectBytes bytes) noexcept
    {
        if (bytes.size < shortestWalkedImage)
            return 0;

        // An image shorter than shortestWalkedImage has no zones; otherwise the count byte is
        // capped at zoneCapacity.
        return juce::jmin ((int) zoneCapacity, (int) bytes.at (zoneCountByte));
    }

    void rotateControllerList (juce::uint8* data, juce::int64 size, juce::int64 tail) noexcept
    {
        const ObjectBytes bytes { data, size };
        const auto firstEntry = tail + 54;

        // Only a list whose first entry has 1 at its byte 1 is rotated. At most three entries
        // move, and the first goes to the back: A, B, C becomes B, C, A.
        if (bytes.at (firstEntry + 1) != firstRotatedController)
            return;

        const int entries = juce::jmin (3, bytes.be16 (tail + 52));
        const auto listEnd = firstEntry + controllerEntrySize * entries;

        // The bounds are checked before any byte is moved; a list of fewer than two entries has
        // nothing to rotate.
        if (entries < 2 || firstEntry < 0 || listEnd > size)
            return;

        std::rotate (data + firstEntry, data + firstEntry + controllerEntrySize, data + listEnd);
    }

    int commonParameter (ObjectBytes common, int id) noexcept
    {
        // id splits into its group (id - k) and k = id % 100: 3102 is group 3100, index 2. Only
        // indices below zoneCapacity are per-zone values.
        const int k = id % 100;
        const bool perZone = k < zoneCapacity;

        switch (id - k)
        {
            case 3000:
                if (! perZone)
                    return 0;

                // A zero byte at 70 + k gives 0; otherwise the byte at 86 + k is added to it, so 5
                // and 2 give 7.
                if (const int b = common.at (70 + k); b != 0)
                    return b + common.at (86 + k);

                return 0;

            case 3100:
                switch (k)
                {
                    case 62: return common.signedBe16 (294);
                    case 64: return common.signedBe16 (296);
                    case 67: return common.at (301);
                    case 71: return common.at (307);
                    case 73: return common.at (309);
                    case 74: return common.at (312);
                    case 75: return common.at (313);
                    // Other per-zone indices read every second byte from 199.
                    default: return perZone ? common.at (199 + 2 * k) : 0;
                }

            case 3200: return perZone ? common.at (231 + 2 * k) : 0;
            case 3300: return perZone ? common.signedBe16 (102 + 2 * k) : 0;
            case 3400: return perZone ? common.signedBe16 (134 + 2 * k) : 0;
            default:   return 0;
        }
    }

    int entryParameter (ObjectBytes zone, juce::int64 entryCount, int id) noexcept
    {
        // id / 10 selects the entry and id % 10 the field: id 23 reads field 3 after stepping over
        // two entries.
        if (id < 0 || id / 10 >= entryCount)
            return 0;

        const auto p = stepOverList (zone, firstListStart, id / 10, firstList).p;
        return firstListField (zone, p, id % 10);
    }

    int listParameter (ObjectBytes zone, juce::int64 listStart, juce::int64 listCount, int id) noexcept
    {
        // id / 100 selects the entry and id % 100 the field: 105 is field 5 of entry 1.
        if (id < 0 || id / 100 >= listCount)
            return 0;

        const auto p = stepOverList (zone, listStart, id / 100, secondList).p;
        return secondListField (zone, p, id % 100);
    }
}
