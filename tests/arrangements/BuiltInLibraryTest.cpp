/*
 * Checks the built-in library image byte for byte against an image built here from three
 * arrangements, then reads it back as three named entries. Each entry is a state chunk under the
 * arrangement marker. It holds one 300-byte record made by arrangementChunkOf, with that
 * arrangement's 16 programs.
 */
#include <gtest/gtest.h>

#include "arrangements/BuiltInLibrary.h"
#include "arrangements/LibraryFile.h"
#include "core/StateChunks.h"
#include "support/ByteList.h"

namespace
{
    using Bytes = std::vector<juce::uint8>;

    // The three arrangements of the built-in library, as the library page offers them.
    struct BuiltIn { const char* name; int programs[16]; };
    const BuiltIn builtIns[] =
    {
        { "EDM",     { 36, 522, 617, 570, 523, 621, 515, 490, 811, 910, 505, 987, 871, 496, 602, 564 } },
        { "Hip Hop", { 45, 858, 611, 608, 503, 286, 713, 820, 498, 869, 910, 23, 867, 105, 274, 931 } },
        { "Rock",    { 8, 54, 847, 821, 825, 145, 713, 92, 47, 869, 932, 943, 990, 409, 257, 573 } },
    };

    // Every record is named "EDM", with the globals 00 01 01 and zeros after them.
    juce::MemoryBlock arrangementChunkOf (const BuiltIn& arrangement)
    {
        // The name takes bytes 0 to 23. The 16 programs follow, two bytes each, high byte first,
        // from 24 to 55. Bytes 57 and 58 are set to 1 and the rest stay zero.
        juce::uint8 record[300] = {};
        memcpy (record, "EDM                     ", 24);
        for (int c = 0; c < 16; ++c)
        {
            record[24 + 2 * c] = (juce::uint8) (arrangement.programs[c] >> 8);
            record[25 + 2 * c] = (juce::uint8) (arrangement.programs[c] & 0xFF);
        }
        record[57] = record[58] = 1;

        juce::MemoryBlock chunk;
        appendStateChunk (chunk, ArrangementChunk::marker, record, sizeof (record));
        return chunk;
    }

}

TEST (BuiltInLibrary, TheThreeArrangementsWriteExactlyTheBuiltInImage)
{
    LibraryFile library;
    for (auto& arrangement : builtIns)
        library.addEntry (arrangement.name, arrangementChunkOf (arrangement));

    const auto image = builtInLibraryImage();
    // 10 count bytes plus 3 entries of 637 bytes: 10 + 3 * 637 = 1921.
    ASSERT_EQ (image.getSize(), 1921u);
    EXPECT_EQ (bytesIn (library.image()), bytesIn (image));

    const Bytes count = { 3, 0, 0, 0, 0, 0, 0, 0, 0, 0 };
    const Bytes length = { 0x73, 0x04, 0, 0, 0, 0, 0, 0, 0, 0 };
    EXPECT_EQ (bytesIn (image, 0, 10), count);

    for (size_t i = 0; i < 3; ++i)
    {
        // Entry i starts with its 10-byte length at 10 + 637 * i, 1284 for the third, followed by
        // its 627 bytes.
        const size_t lengthAt = 10 + 637 * i;
        EXPECT_EQ (bytesIn (image, lengthAt, 10), length) << i;
        EXPECT_EQ (bytesIn (image, lengthAt + 10, 627), bytesIn (*library.entries[(int) i])) << i;
    }
}

TEST (BuiltInLibrary, ReadsAsItsThreeNamedArrangements)
{
    LibraryFile library;
    ASSERT_TRUE (library.loadFromBlock (builtInLibraryImage()));

    ASSERT_EQ (library.entries.size(), 3);
    for (int i = 0; i < 3; ++i)
    {
        // Names and chunks come back in the order they were added.
        EXPECT_EQ (library.entryName (i), builtIns[i].name);
        EXPECT_EQ (library.entryData (i), arrangementChunkOf (builtIns[i]));
    }
}
