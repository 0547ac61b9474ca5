#pragma once

#include <algorithm>
#include <utility>
#include <vector>
#include <juce_core/juce_core.h>

// The name codes of the parameter rows. The strip and global rows keep the
// codes of the table's build; a controller row takes the name of the label
// that the channel's program gives it, written on whichever thread applies the
// program (the MIDI input thread too) while the host's threads and the message
// thread read names. Each read and each write holds nameLock for one copy, so
// a reader always gets a whole text, old or new.
//
// The codes of the build are the process's, shared by every instance; an
// instance keeps only the names written since, which are a few per channel.
class ParamNameColumn
{
    // The place of a row among the written names, which are kept by row.
    template <typename Entries>
    static auto placeOf (Entries& entries, int row)
    {
        return std::lower_bound (entries.begin(), entries.end(), row,
                                 [] (const auto& entry, int r) { return entry.first < r; });
    }

public:
    // The whole column at once, under one hold of the lock: a reader sees the
    // column before or after. The names must outlive the column: they are the
    // ones the process built once for all its instances.
    void assign (const juce::StringArray& builtNames)
    {
        const juce::ScopedLock guard (nameLock);
        built = &builtNames;
        written.clear();
        written.reserve (usualWrittenCount);
    }

    // A row at or past the end reads as the empty text, like every column of the table.
    juce::String operator[] (int row) const
    {
        const juce::ScopedLock guard (nameLock);

        if (const auto* name = findWritten (row))
            return *name;

        return built != nullptr ? (*built)[row] : juce::String();
    }

    // A row outside the table is not stored.
    void set (int row, const juce::String& name)
    {
        const juce::ScopedLock guard (nameLock);

        if (! juce::isPositiveAndBelow (row, sizeOfBuilt()))
            return;

        const auto place = placeOf (written, row);

        if (place != written.end() && place->first == row)
            place->second = name;
        else
            written.insert (place, { row, name });
    }

    int size() const
    {
        const juce::ScopedLock guard (nameLock);
        return sizeOfBuilt();
    }

private:
    int sizeOfBuilt() const noexcept { return built != nullptr ? built->size() : 0; }

    const juce::String* findWritten (int row) const
    {
        const auto place = placeOf (written, row);
        return place != written.end() && place->first == row ? &place->second : nullptr;
    }

    // Room for what the programs of the 16 channels usually name.
    static constexpr size_t usualWrittenCount = 64;

    const juce::StringArray* built = nullptr;
    std::vector<std::pair<int, juce::String>> written;   // by row
    juce::CriticalSection nameLock;
};
