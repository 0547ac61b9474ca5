#include <gtest/gtest.h>

#include "objects/ObjectText.h"

TEST (ObjectText, StepsOverALeadingControlByteAndDropsZeroAndHighBytes)
{
    const juce::uint8 bytes[] = { 0x41, 0x08, 0x20, 0x57, 0x65, 0x74, 0x2F, 0x44, 0x72, 0x79, 0x00, 0x80, 0x5A };
    const juce::MemoryBlock block (bytes, sizeof (bytes));

    struct Case { int position, count; const char* expected; };
    const Case cases[] =
    {
        { 1, 8, " Wet/Dry" },     // the 08 is a format byte: the window moves one on
        { 2, 8, " Wet/Dry" },     // a blank is text
        { 3, 10, "Wet/DryZ" },    // 00 and 80 dropped
        { 2, 0, "" },
        { 2, -3, "" },
        { 11, 1, "Z" },           // 80 at the start is stepped over
    };

    for (auto& c : cases)
        EXPECT_EQ (ObjectText::fromBytes (block, c.position, c.count), c.expected) << c.position << "," << c.count;
}

TEST (ObjectText, NeverReadsOutsideItsBlock)
{
    const juce::MemoryBlock block ("Name", 4);

    EXPECT_EQ (ObjectText::fromBytes (block, 2, 100), "me");
    EXPECT_EQ (ObjectText::fromBytes (block, -3, 5), "Nam");   // the 0 before the block is stepped over
    EXPECT_EQ (ObjectText::fromBytes (block, 50, 5), "");
    EXPECT_EQ (ObjectText::fromBytes ({}, 0, std::numeric_limits<int>::max()), "");
}

// Names are short, but a caller may ask for a long run: every printable byte
// of it is kept, however long it is.
TEST (ObjectText, KeepsEveryPrintableByteOfALongRun)
{
    for (const int length : { 255, 256, 257, 1000 })
    {
        juce::MemoryBlock block ((size_t) length);
        juce::String expected;

        for (int i = 0; i < length; ++i)
        {
            const auto byte = (juce::uint8) (i % 5 == 4 ? (i % 2 == 0 ? 0x00 : 0x9C) : 'a' + i % 26);
            block[(size_t) i] = (char) byte;

            if (byte >= 1 && byte <= 127)
                expected << juce::String::charToString ((juce::juce_wchar) byte);
        }

        EXPECT_EQ (ObjectText::printable (ObjectBytes::of (block), 0, length), expected) << length;
        EXPECT_EQ (ObjectText::printable (ObjectBytes::of (block), 1, length + 40), expected.substring (1)) << length;
    }
}
