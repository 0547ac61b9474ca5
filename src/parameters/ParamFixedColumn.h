#pragma once

#include <juce_core/juce_core.h>

// A column of the parameter table that nothing changes once it is built (a
// row's kind, number, group, channel, range or display format). It depends on
// nothing but the table's definition, so every instance of the process reads
// the one the first instance built instead of copying it.
class ParamFixedColumn
{
public:
    ParamFixedColumn() = default;
    explicit ParamFixedColumn (const juce::Array<int>& builtColumn) noexcept : column (&builtColumn) {}

    int size() const noexcept { return column != nullptr ? column->size() : 0; }

    // A row at or past the end reads as 0, like every column of the table.
    int operator[] (int row) const noexcept { return column != nullptr ? (*column)[row] : 0; }

    bool operator== (const ParamFixedColumn& other) const noexcept
    {
        if (size() != other.size())
            return false;

        for (int row = 0; row < size(); ++row)
            if ((*this)[row] != other[row])
                return false;

        return true;
    }

    bool operator!= (const ParamFixedColumn& other) const noexcept { return ! (*this == other); }

private:
    const juce::Array<int>* column = nullptr;   // lives as long as the process
};
