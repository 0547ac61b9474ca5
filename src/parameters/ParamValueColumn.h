#pragma once

#include <atomic>
#include <memory>
#include <juce_core/juce_core.h>

// The live values of the parameter rows. The host's threads, the MIDI input and
// the message thread read and write single rows at once, so each entry is a
// relaxed atomic; the column never grows after the table is built.
class ParamValueColumn
{
public:
    void assign (const juce::Array<int>& initialValues)
    {
        count = initialValues.size();
        values.reset (new std::atomic<int>[(size_t) count]);   // each is set just below

        for (int row = 0; row < count; ++row)
            values[(size_t) row].store (initialValues[row], std::memory_order_relaxed);
    }

    int size() const noexcept { return count; }

    juce::Array<int> snapshot() const
    {
        juce::Array<int> copy;
        copy.ensureStorageAllocated (count);

        for (int row = 0; row < count; ++row)
            copy.add ((*this)[row]);

        return copy;
    }

    // A row at or past the end reads as 0, like every column of the table.
    int operator[] (int row) const noexcept
    {
        return juce::isPositiveAndBelow (row, count) ? values[(size_t) row].load (std::memory_order_relaxed) : 0;
    }

    // A row outside the table is not stored.
    void set (int row, int value) noexcept
    {
        if (juce::isPositiveAndBelow (row, count))
            values[(size_t) row].store (value, std::memory_order_relaxed);
    }

private:
    std::unique_ptr<std::atomic<int>[]> values;
    int count = 0;
};
