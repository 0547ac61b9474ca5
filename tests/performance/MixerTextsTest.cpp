/*
 * Checks the mixer's text helpers and the NameSlot row component. It covers the centring margin,
 * zero-padded program numbers, the name and category read from a raw program image, which row
 * index targets a control or the program, the two-line split of a name, and the slot's pressed
 * drawing, release event and text clipping. The helpers build program images either byte by byte
 * or as a name zero-padded to a fixed size.
 */
#include <gtest/gtest.h>

#include "kit/KitEvents.h"
#include "performance/MixerRows.h"
#include "performance/NameSlot.h"
#include "support/MouseDriver.h"
#include "support/PaintedAlone.h"

namespace
{
    // Each append takes only the first byte in memory of the int.
    juce::MemoryBlock imageOf (std::initializer_list<int> bytes)
    {
        juce::MemoryBlock image;
        for (int byte : bytes)
            image.append (&byte, 1);
        return image;
    }

    juce::MemoryBlock paddedName (const char* name, int size)
    {
        // The block is zero-filled first, so every byte after the name is 0.
        juce::MemoryBlock image ((size_t) size, true);
        image.copyFrom (name, 0, strlen (name));
        return image;
    }

    juce::String blanks (int count) { return juce::String::repeatedString (" ", count); }
}

TEST (MixerTexts, TheMixerIsCentredWhenItFits)
{
    // Every case gives half of any width over 974, rounded down. For example, 996 gives 11, 1236
    // gives 131 and 975 gives 0.
    const std::pair<int, int> cases[] = { { 500, 0 }, { 972, 0 }, { 973, 0 }, { 974, 0 }, { 975, 0 }, { 976, 1 }, { 996, 11 }, { 1236, 131 } };

    for (auto [width, margin] : cases)
        EXPECT_EQ (MixerRows::margin (width), margin) << width;
}

TEST (MixerTexts, ProgramNumbersHaveAtLeastFourDigits)
{
    // Numbers are zero-padded to four digits, and a longer number such as 12345 keeps all of its
    // digits.
    const std::pair<int, const char*> cases[] = { { 0, "0000" }, { 7, "0007" }, { 128, "0128" }, { 8191, "8191" }, { 12345, "12345" } };

    for (auto [number, text] : cases)
        EXPECT_EQ (MixerRows::programNumberText (number), text) << number;
}

TEST (MixerTexts, TheNameAndCategoryComeFromTheProgramImage)
{
    auto full = paddedName ("Big Bright Piano", 40);
    // Spaces in bytes 16 to 19 stay part of the name, so trailing blanks are not trimmed. Byte 30
    // holds the category code.
    memset (static_cast<char*> (full.getData()) + 16, ' ', 4);
    full[30] = 3;

    // The 0x80 and 0xff bytes disappear from the name, but 0x01 stays. Byte 30 set to 200 reads
    // back as -56, and that number is shown as the category.
    auto withFormatBytes = paddedName ("Org\x80\xff" "an\x01", 31);
    withFormatBytes[30] = (char) 200;

    auto shortName = paddedName ("Bass", 19);
    // A zero byte ends the name early, giving "Bas". With fewer than 31 bytes there is no byte 30,
    // so the category shows the dash text.
    shortName[3] = 0;

    struct Case { const char* label; juce::MemoryBlock image; juce::String name, category; };
    const Case cases[] =
    {
        { "whole program", full, "Big Bright Piano    ", "CLAV" },
        { "format bytes and 0 dropped", withFormatBytes, "Organ\x01", "-56" },
        { "19 bytes, no byte 30", shortName, "Bas", "-----------" },
        { "30 bytes", paddedName ("Pad", 30), "Pad", "-----------" },
        { "empty", {}, "", "-----------" },
        { "category 14", imageOf ({ 'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 14 }), "A", "FM" },
    };

    for (auto& c : cases)
    {
        EXPECT_EQ (MixerRows::programName (c.image), c.name) << c.label;
        EXPECT_EQ (MixerRows::programCategory (c.image), c.category) << c.label;
    }
}

TEST (MixerTexts, TheRowRuleShowsControlsUpToTheActiveCountAndTheProgramOnTheSlots)
{
    using Target = MixerRows::Target;
    // With an active count of 14, indices 0 to 10 and 12 to 14 are controls, 11 is the program,
    // and 15 is past the end.
    const std::pair<int, Target> cases[] =
    {
        { 0, Target::control }, { 10, Target::control }, { 11, Target::program }, { 12, Target::control },
        { 14, Target::control }, { 15, Target::none },
    };

    for (auto [index, target] : cases)
        EXPECT_EQ (MixerRows::targetOf (index, 14), target) << index;
}

TEST (MixerTexts, NamesAreSplitOntoTwoLines)
{
    struct Case { juce::String name, line1, line2; };
    const Case cases[] =
    {
        { "Standard Grand", "Standard", "Gran" },
        { "Standard Grand" + blanks (6), "Standard", "Grand" + blanks (5) },
        { "Big Bright Piano" + blanks (4), "Big Bright", "Piano" + blanks (3) },
        { "Piano" + blanks (15), "Piano", blanks (13) },
        { "Big Piano", "Big Piano", "" },
        { "Harpsichord", "Harpsichord", "" },
        { "Big Pianos", "Big", "Piano" },
        { "Abcdefghij ", "Abcdefghij", "" },
    };

    NameSlot slot (NameSlot::rowMode, 0);
    for (auto& c : cases)
    {
        slot.fitText (c.name);
        // In every case that splits, the second line is one character shorter than the rest of the
        // text. For example, "Piano" plus 15 blanks leaves 14 blanks after the break, and 13 are
        // shown.
        EXPECT_EQ (slot.nameLine1, c.line1) << c.name;
        EXPECT_EQ (slot.nameLine2, c.line2) << c.name;
    }
}

TEST (NameSlot, APressShowsTheBevelUntilTheReleaseReportsTheChannel)
{
    NameSlot slot (NameSlot::rowMode, 3);
    slot.setSize (NameSlot::rowWidth, NameSlot::rowHeight);
    const auto drawn = [&] { return slot.createComponentSnapshot (slot.getLocalBounds()); };
    const auto up = drawn();

    MouseDriver mouse (slot);
    // The press alone must change the drawing without queueing any event.
    mouse.press (20, 20);
    const auto pressed = drawn();
    EXPECT_LT (pressed.getPixelAt (0, 20).getBrightness(), up.getPixelAt (0, 20).getBrightness()) << "dark left edge";
    EXPECT_NE (pressed.getPixelAt (57, 20), up.getPixelAt (57, 20)) << "grey right edge";
    EXPECT_TRUE (slot.eventQueue.isEmpty());

    mouse.release (20, 20);
    EXPECT_EQ (drawn().getPixelAt (0, 20), up.getPixelAt (0, 20));
    // The release restores the unpressed left edge and queues exactly one word, which carries the
    // slot's channel 3.
    EXPECT_EQ (slot.eventQueue, juce::Array<juce::uint64> ({ KitEventWord::make (12, 0, 11, 3, 0) }));
}

TEST (NameSlot, TextsTooLongForTheSlotEndInsideItsRightEdge)
{
    // The rightmost column where the two pictures differ, -1 when none does.
    const auto rightmostDifference = [] (const juce::Image& a, const juce::Image& b)
    {
        // Columns are scanned from the right, so the first difference found is the rightmost one.
        for (int x = a.getWidth(); --x >= 0;)
            for (int y = 0; y < a.getHeight(); ++y)
                if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                    return x;
        return -1;
    };

    NameSlot slot (NameSlot::rowMode, 0);
    slot.setSize (NameSlot::rowWidth, NameSlot::rowHeight);
    // Every text is cleared, so the bare picture shows only the background and each text can be
    // measured alone.
    slot.numberText = {};
    slot.nameLine1 = slot.nameLine2 = {};
    const auto bare = paintedAlone (slot);

    // Twenty wide glyphs are more than any of the slot's lines can hold.
    const juce::String tooLong ("MMMMMMMMMMMMMMMMMMMM");
    for (auto* text : { &slot.numberText, &slot.nameLine1, &slot.nameLine2 })
    {
        *text = tooLong;
        const int right = rightmostDifference (bare, paintedAlone (slot));
        *text = {};

        // The text must reach past the middle of the slot, yet end at least two columns short of
        // its right edge.
        EXPECT_GT (right, NameSlot::rowWidth / 2) << "the text is drawn";
        EXPECT_LT (right, NameSlot::rowWidth - 2) << "it ends before the slot's edge, not cut by it";
    }
}
