// The library reader over any image, with the names and data of what it takes,
// and a write-then-read round trip of every image it takes.
#include "FuzzSupport.h"
#include "arrangements/LibraryFile.h"
#include "core/SameBytes.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto image = blockOf (data, size);

    LibraryFile library;
    library.addEntry ("Before", juce::MemoryBlock (327, true));

    if (! library.loadFromBlock (image))
    {
        if (library.entries.size() != 1 || library.entryName (0) != "Before")
            __builtin_trap();

        return 0;
    }

    for (int i = 0; i < library.entries.size(); ++i)
    {
        const auto entrySize = library.entries[i]->getSize();
        const auto expectedData = entrySize > 300 ? entrySize - 300 : 0;

        // Only whole entries are taken, and an empty one is none.
        if (entrySize == 0 || library.entryData (i).getSize() != expectedData || library.entryName (i).length() > 256)
            __builtin_trap();
    }

    // Written again, the image reads back whole with the same entries in the
    // same order; no entries at all are the empty library.
    const auto rewritten = library.image();
    LibraryFile reread;

    if (reread.takeImage (rewritten) != LibraryRead::whole || reread.entries.size() != library.entries.size()
         || (library.entries.isEmpty() != rewritten.isEmpty()))
        __builtin_trap();

    for (int i = 0; i < library.entries.size(); ++i)
        if (! sameBytes (*reread.entries[i], *library.entries[i]))
            __builtin_trap();

    return 0;
}
