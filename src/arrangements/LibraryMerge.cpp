#include "arrangements/LibraryMerge.h"
#include "arrangements/LibraryEntry.h"
#include "core/SameBytes.h"

namespace
{
    using Entries = juce::OwnedArray<juce::MemoryBlock>;
    using Entry = const juce::MemoryBlock*;
    using EntryList = std::vector<Entry>;

    EntryList listOf (const Entries& entries)
    {
        return { entries.begin(), entries.end() };
    }

    // Takes the first entry of the list that matches, if any: whether one did.
    template <typename Matches>
    bool takeFirst (EntryList& list, Matches&& matches)
    {
        const auto match = std::find_if (list.begin(), list.end(), matches);

        if (match == list.end())
            return false;

        list.erase (match);
        return true;
    }

    auto equalTo (Entry entry)
    {
        return [entry] (Entry e) { return sameBytes (*e, *entry); };
    }

    // The entries of `left` that `taken` does not match, each entry of
    // `taken` matching one equal entry at most.
    EntryList without (EntryList left, const EntryList& taken)
    {
        for (auto* entry : taken)
            takeFirst (left, equalTo (entry));

        return left;
    }

    Entries copiesOf (const EntryList& list)
    {
        Entries copies;

        for (auto* entry : list)
            copies.add (new juce::MemoryBlock (*entry));

        return copies;
    }

    // The same entry under another name: the bytes past the name field agree.
    bool renamed (const juce::MemoryBlock& from, const juce::MemoryBlock& to)
    {
        constexpr auto nameField = (size_t) LibraryEntry::maxNameLength;

        return from.getSize() == to.getSize() && from.getSize() >= (size_t) LibraryEntry::headerSize
            && std::memcmp (static_cast<const char*> (from.getData()) + nameField,
                            static_cast<const char*> (to.getData()) + nameField, from.getSize() - nameField) == 0;
    }
}

Entries mergedLibraryEntries (const Entries& base, const Entries& ours, const Entries& theirs)
{
    // Changes that theirs made alike are in theirs already.
    auto theirsAdded = without (listOf (theirs), listOf (base));
    auto removed = without (without (listOf (base), listOf (ours)), without (listOf (base), listOf (theirs)));
    auto merged = listOf (theirs);
    EntryList appended;

    for (auto* added : without (listOf (ours), listOf (base)))
    {
        if (takeFirst (theirsAdded, equalTo (added)))
            continue;

        // A rename: the entry under its old name, where it stands in theirs,
        // takes the new one.
        const auto source = std::find_if (removed.begin(), removed.end(), [added] (Entry e) { return renamed (*e, *added); });
        auto place = merged.end();

        if (source != removed.end())
        {
            place = std::find_if (merged.begin(), merged.end(), equalTo (*source));
            removed.erase (source);
        }

        if (place != merged.end())
            *place = added;
        else
            appended.push_back (added);
    }

    for (auto* gone : removed)
        takeFirst (merged, equalTo (gone));

    merged.insert (merged.end(), appended.begin(), appended.end());
    return copiesOf (merged);
}

Entries libraryEntriesWithout (const Entries& from, const Entries& taken)
{
    return copiesOf (without (listOf (from), listOf (taken)));
}
