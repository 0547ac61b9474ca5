#pragma once

#include <juce_core/juce_core.h>

// The name codes of the parameter rows. The strip and global rows keep the
// codes of the table's build; a controller row takes the name of the label
// that the channel's program gives it, written on whichever thread applies the
// program (the MIDI input thread too) while the host's threads and the message
// thread read names. Each read and each write holds nameLock for one copy, so
// a reader always gets a whole text, old or new.
class ParamNameColumn
{
public:
    // The whole column at once, under one hold of the lock: a reader sees the
    // column before or after, and the build does not pay a lock for every row.
    void assign (const juce::StringArray& allNames)
    {
        const juce::ScopedLock guard (nameLock);
        names = allNames;
    }

    // A row at or past the end reads as the empty text, like every column of the table.
    juce::String operator[] (int row) const
    {
        const juce::ScopedLock guard (nameLock);
        return names[row];
    }

    // A row outside the table is not stored.
    void set (int row, const juce::String& name)
    {
        const juce::ScopedLock guard (nameLock);

        if (juce::isPositiveAndBelow (row, names.size()))
            names.set (row, name);
    }

    int size() const
    {
        const juce::ScopedLock guard (nameLock);
        return names.size();
    }

private:
    juce::StringArray names;
    juce::CriticalSection nameLock;
};
