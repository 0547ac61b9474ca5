// The reader of the changes that wait in a user's own folder over any bytes:
// what it takes writes again into bytes that read back the same, makes its
// changes in a library without harm, and made twice changes nothing more.
#include "FuzzSupport.h"
#include "arrangements/LibraryChanges.h"
#include "arrangements/LibraryMerge.h"
#include "core/SameBytes.h"

namespace
{
    bool sameEntries (const juce::OwnedArray<juce::MemoryBlock>& a, const juce::OwnedArray<juce::MemoryBlock>& b)
    {
        if (a.size() != b.size())
            return false;

        for (int i = 0; i < a.size(); ++i)
            if (! sameBytes (*a[i], *b[i]))
                return false;

        return true;
    }
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto changes = LibraryChanges::of (blockOf (data, size));

    if (! changes.has_value())
        return 0;

    const auto reread = LibraryChanges::of (changes->image());

    if (! reread.has_value() || ! sameEntries (reread->removed, changes->removed) || ! sameEntries (reread->added, changes->added))
        __builtin_trap();

    LibraryFile library;
    library.addEntry ("Before", juce::MemoryBlock (327, true));
    changes->makeIn (library);
    const auto once = library.image();

    // What was added, and not removed as well, is in the library.
    for (auto* added : libraryEntriesWithout (changes->added, changes->removed))
        if (std::none_of (library.entries.begin(), library.entries.end(), [added] (auto* e) { return sameBytes (*e, *added); }))
            __builtin_trap();

    if (changes->makeIn (library) || ! sameBytes (library.image(), once))
        __builtin_trap();

    return 0;
}
