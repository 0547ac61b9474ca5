/*
 * Checks pack7BitData and unpack7BitData, which carry 8-bit data in bytes below 0x80. Also checks
 * buildObjectSysex, which frames a packed object as a dump payload ending in F7.
 */
#include <gtest/gtest.h>

#include "objects/ObjectSysexPacking.h"
#include "support/ByteList.h"

namespace
{
    juce::MemoryBlock block (std::initializer_list<int> bytes)
    {
        juce::MemoryBlock result;

        for (int b : bytes)
        {
            const auto byte = (juce::uint8) b;
            result.append (&byte, 1);
        }

        return result;
    }

    juce::MemoryBlock someBytes (int size, juce::Random& random)
    {
        juce::MemoryBlock bytes ((size_t) size);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());
        return bytes;
    }
}

// Bits go out least significant first, seven per byte. For abc, 0x61 gives 0x61. Its top bit plus
// the low six bits of 0x62 shifted up by one give 0x44. The top two bits of 0x62 plus the low five
// of 0x63 give 0x0D, and the top three bits of 0x63 give 0x03.
TEST (ObjectSysexPacking, PacksLeastSignificantBitsFirstIntoSevenBitBytes)
{
    const struct { const char* what; juce::MemoryBlock data, packed; } cases[] {
        { "abc",           block ({ 0x61, 0x62, 0x63 }),
                           block ({ 0x61, 0x44, 0x0D, 0x03 }) },
        { "one group",     block ({ 0xFF, 0x00, 0x80, 0x7F, 0x01, 0xFE, 0x81 }),
                           block ({ 0x7F, 0x01, 0x00, 0x7C, 0x17, 0x40, 0x7F, 0x40 }) },
        { "group and end", block ({ 0xFF, 0x00, 0x80, 0x7F, 0x01, 0xFE, 0x81, 0x61, 0x62, 0x63 }),
                           block ({ 0x7F, 0x01, 0x00, 0x7C, 0x17, 0x40, 0x7F, 0x40, 0x61, 0x44, 0x0D, 0x03 }) },
        { "all ones",      block ({ 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }),
                           block ({ 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F, 0x7F }) },
        { "one byte",      block ({ 0xC5 }),
                           block ({ 0x45, 0x01 }) },
        { "nothing",       {}, {} },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (bytesIn (pack7BitData (c.data)), bytesIn (c.packed)) << c.what;

        juce::MemoryBlock unpacked;
        unpack7BitData (unpacked, c.packed);
        EXPECT_EQ (bytesIn (unpacked), bytesIn (c.data)) << c.what;
    }
}

TEST (ObjectSysexPacking, EveryLengthUpTo64RoundTripsInSevenBitBytesAlsoBeforeAnF7)
{
    // A fixed seed makes the random data the same on every run.
    juce::Random random (6);

    for (int n = 0; n <= 64; ++n)
    {
        const auto data = someBytes (n, random);
        const auto packed = pack7BitData (data);
        const int rest = n % 7;

        // Each full group of 7 bytes packs into 8, and a rest of r bytes packs into r + 1. For
        // example, n = 10 gives 8 + 4 = 12.
        EXPECT_EQ ((int) packed.getSize(), 8 * (n / 7) + (rest > 0 ? rest + 1 : 0)) << n;

        for (size_t i = 0; i < packed.getSize(); ++i)
            EXPECT_LT ((juce::uint8) packed[i], 0x80) << n;

        // The block starts with stale bytes to show that unpacking replaces what it held.
        juce::MemoryBlock unpacked ("stale", 5);
        unpack7BitData (unpacked, packed);
        EXPECT_EQ (bytesIn (unpacked), bytesIn (data)) << n;

        // A trailing F7 ends the unpacking. No packed byte can be F7, since all of them are below
        // 0x80.
        auto terminated = packed;
        terminated.append ("\xF7", 1);
        unpack7BitData (unpacked, terminated);
        EXPECT_EQ (bytesIn (unpacked), bytesIn (data)) << n << " before F7";
    }
}

TEST (ObjectSysexPacking, UnpackingGivesOneByteLessPerShortLastGroup)
{
    // A short last group of k packed bytes gives k − 1 bytes: 10 gives 7 + 1 = 8, 15 gives 7 + 6 =
    // 13, and a lone byte gives nothing.
    const struct { int packedSize, unpackedSize; } cases[] { { 9, 7 }, { 10, 8 }, { 1, 0 }, { 8, 7 }, { 15, 13 } };

    for (const auto& c : cases)
    {
        juce::MemoryBlock packed ((size_t) c.packedSize);
        packed.fillWith (0x61);

        juce::MemoryBlock unpacked;
        unpack7BitData (unpacked, packed);
        EXPECT_EQ ((int) unpacked.getSize(), c.unpackedSize) << c.packedSize;
    }
}

TEST (ObjectSysexPacking, ObjectDumpPayloadFramesThePackedObject)
{
    // The payload starts with old bytes to show that buildObjectSysex replaces them.
    juce::MemoryBlock payload ("old", 3);
    buildObjectSysex (2, 4, juce::MemoryBlock ("abc", 3), 3, payload);

    ASSERT_EQ (payload.getSize(), 16u);
    // From byte 4 on come seven head bytes, the four packed bytes of abc, and F7: 4 + 7 + 4 + 1 =
    // 16.
    EXPECT_EQ (bytesIn ({ payload.begin() + 4, 12 }),
               bytesIn (block ({ 0x02, 0x00, 0x00, 0x02, 0x04, 0x00, 0x03, 0x61, 0x44, 0x0D, 0x03, 0xF7 })));

    // With no data, only the head and F7 follow the first four bytes: 4 + 7 + 1 = 12.
    buildObjectSysex (1, 5, {}, 1, payload);
    EXPECT_EQ (payload.getSize(), 12u);
}
