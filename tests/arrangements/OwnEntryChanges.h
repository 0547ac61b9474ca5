#pragma once

#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryFile.h"

// What one instance does to its own entries in a library it shares: adds
// them, deletes and renames them at random, each change made to its list as
// the page makes it. It knows the names its entries have now; the entries
// of others it leaves alone.
class OwnEntryChanges
{
public:
    OwnEntryChanges (juce::String ownTag, juce::int64 seed) : tag (std::move (ownTag)), random (seed) {}

    // One change to the list: false, and none, when an entry of its own is
    // missing from the list (another instance's change took it away).
    bool makeOne (LibraryFile& list)
    {
        const int pick = random.nextInt (10);

        if (pick < 6 || names.isEmpty())
        {
            const auto name = tag + "-" + juce::String (++added);
            list.addEntry (name, arrangementOf (name));
            names.add (name);
            return true;
        }

        // Looked up by its name, as the user finds it on the page: another
        // instance's changes may have moved it.
        const int which = random.nextInt (names.size());
        const int entry = entryNamed (list, names[which]);

        if (entry < 0)
            return false;

        if (pick < 8)
        {
            list.entries.remove (entry);
            names.remove (which);
        }
        else
        {
            names.set (which, names[which] + "r");
            LibraryEntry::setName (*list.entries[entry], names[which]);
        }

        return true;
    }

    juce::StringArray names;

private:
    // Each entry's arrangement is its own, so that a rename is told from a
    // deletion and an addition.
    static juce::MemoryBlock arrangementOf (const juce::String& name)
    {
        juce::MemoryBlock data (327, true);
        data.copyFrom (name.toRawUTF8(), 0, juce::jmin ((size_t) 327, name.getNumBytesAsUTF8()));
        return data;
    }

    static int entryNamed (const LibraryFile& list, const juce::String& name)
    {
        for (int i = 0; i < list.entries.size(); ++i)
            if (list.entryName (i) == name)
                return i;

        return -1;
    }

    const juce::String tag;
    juce::Random random;
    int added = 0;
};
