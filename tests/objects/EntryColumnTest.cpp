#include <gtest/gtest.h>

#include "objects/EntryColumn.h"

namespace
{
    using IntColumn = EntryColumn<int, 3>;
    using TextColumn = EntryColumn<juce::String, 3>;

    // Reads rows around and past the end, as the readers of the tables do.
    template <typename Column, typename Reference>
    void expectSameRows (const Column& column, const Reference& reference, const char* step)
    {
        ASSERT_EQ (column.size(), reference.size()) << step;

        for (int row = -1; row <= reference.size() + 1; ++row)
            EXPECT_EQ (column[row], reference[row]) << step << ", row " << row;

        EXPECT_EQ (column.end() - column.begin(), reference.size()) << step;
    }
}

// A column reads and writes as the framework's array it stands in for, also
// when it grows past its rows in place, shrinks and grows again, and when rows
// are copied between a column on the heap and one in place.
TEST (EntryColumn, ReadsAndWritesLikeTheFrameworksArrayAcrossItsRowsInPlace)
{
    IntColumn column (2);
    juce::Array<int> reference;
    reference.insertMultiple (0, 0, 2);
    expectSameRows (column, reference, "built");

    const std::pair<int, int> sets[] { { 1, 11 }, { 2, 12 }, { 7, 17 }, { -1, 99 }, { 0, 10 }, { 4, 14 }, { 4, 24 } };

    for (auto [row, value] : sets)
    {
        column.set (row, value);

        if (row >= 0)
            reference.set (row, value);

        expectSameRows (column, reference, ("set " + std::to_string (row)).c_str());
    }

    for (int size : { 2, 5, 0, 4, 1, 3 })
    {
        column.resize (size);
        reference.resize (size);
        expectSameRows (column, reference, ("resized to " + std::to_string (size)).c_str());
    }

    IntColumn inPlace (1), onHeap (6);
    inPlace.set (0, 5);
    onHeap.copyRowsOf (inPlace);
    expectSameRows (onHeap, juce::Array<int> { 5 }, "heap column given one row");

    column.set (0, 10);
    column.set (1, 11);
    column.set (3, 33);
    column.set (4, 44);
    inPlace.copyRowsOf (column);
    expectSameRows (inPlace, juce::Array<int> { 10, 11, 0, 33, 44 }, "column in place given five rows");
}

TEST (EntryColumn, TextRowsStartEmptyAndKeepTheirTextsWhenCopied)
{
    TextColumn names (3), copy (3);
    EXPECT_EQ (names[0], juce::String());
    EXPECT_EQ (names[5], juce::String());

    names.set (1, "Cutoff");
    names.set (3, "Reverb Mix");
    copy.set (2, "stale");
    copy.copyRowsOf (names);

    juce::StringArray expected { "", "Cutoff", "", "Reverb Mix" };
    expectSameRows (copy, expected, "copied");

    names.resize (1);
    names.resize (4);
    expectSameRows (names, juce::StringArray { "", "", "", "" }, "shrunk and grown");
}
