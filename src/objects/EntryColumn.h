#pragma once

#include <algorithm>
#include <array>
#include <type_traits>
#include <utility>
#include <vector>
#include <juce_core/juce_core.h>

// One column of a channel's entry table, read and written like juce::Array:
// a row outside the column reads as an empty value, and a row set at or past
// the end is added at the end. Its first `inPlaceRows` rows live in the column
// itself, so that the sixteen tables an instance builds at its start take no
// allocation for their columns; a column that grows past them moves to the
// heap whole and stays there.
template <typename Value, int inPlaceRows>
class EntryColumn
{
public:
    // The rows in place start empty.
    explicit EntryColumn (int rows)
    {
        if (rows <= inPlaceRows)
            count = juce::jmax (0, rows);
        else
            resize (rows);
    }

    int size() const noexcept             { return count; }
    const Value* begin() const noexcept   { return rows(); }
    const Value* end() const noexcept     { return rows() + count; }

    Value operator[] (int row) const
    {
        return juce::isPositiveAndBelow (row, count) ? rows()[row] : Value();
    }

    // A negative row is not stored.
    void set (int row, Value value)
    {
        if (row < 0)
            return;

        if (row >= count)
        {
            row = count;
            resize (count + 1);
        }

        rows()[row] = std::move (value);
    }

    // Rows added hold an empty value.
    void resize (int newSize)
    {
        newSize = juce::jmax (0, newSize);

        if (! spilled && newSize > inPlaceRows)
        {
            onHeap.assign (inPlace.begin(), inPlace.begin() + count);
            spilled = true;
        }

        if (spilled && (size_t) newSize > onHeap.size())
            onHeap.resize ((size_t) newSize);

        std::fill (rows() + juce::jmin (count, newSize), rows() + newSize, Value());
        count = newSize;
    }

    // This column then holds the other's rows: no allocation while they fit
    // in the rows this one has room for.
    void copyRowsOf (const EntryColumn& other)
    {
        resize (other.count);

        if constexpr (std::is_same_v<Value, juce::String>)
        {
            // Most rows of a text column are empty, and an empty text is
            // shared: a row is only written when it holds another text, as
            // every write of a String is an atomic exchange.
            auto* to = rows();

            for (const auto& row : other)
            {
                if (to->getCharPointer() != row.getCharPointer())
                    *to = row;

                ++to;
            }
        }
        else
        {
            std::copy (other.begin(), other.end(), rows());
        }
    }

private:
    Value* rows() noexcept              { return spilled ? onHeap.data() : inPlace.data(); }
    const Value* rows() const noexcept  { return spilled ? onHeap.data() : inPlace.data(); }

    std::array<Value, (size_t) inPlaceRows> inPlace {};
    std::vector<Value> onHeap;   // never shrinks: rows behind the size are cleared when they come back
    bool spilled = false;
    int count = 0;

    JUCE_DECLARE_NON_COPYABLE (EntryColumn)
};
