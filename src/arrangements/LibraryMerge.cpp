#include "arrangements/LibraryMerge.h"
#include "core/SameBytes.h"

namespace
{
    using Entries = juce::OwnedArray<juce::MemoryBlock>;
    using EntryList = std::vector<const juce::MemoryBlock*>;

    EntryList listOf (const Entries& entries)
    {
        return { entries.begin(), entries.end() };
    }

    // The entries of `left` that `taken` does not match, each entry of
    // `taken` matching one equal entry at most.
    EntryList without (EntryList left, const EntryList& taken)
    {
        for (auto* entry : taken)
        {
            const auto match = std::find_if (left.begin(), left.end(), [entry] (auto* e) { return sameBytes (*e, *entry); });

            if (match != left.end())
                left.erase (match);
        }

        return left;
    }
}

Entries mergedLibraryEntries (const Entries& base, const Entries& ours, const Entries& theirs)
{
    const auto removed = without (listOf (base), listOf (ours));
    auto merged = without (listOf (theirs), removed);

    for (auto* added : without (listOf (ours), listOf (base)))
        merged.push_back (added);

    Entries copies;

    for (auto* entry : merged)
        copies.add (new juce::MemoryBlock (*entry));

    return copies;
}
