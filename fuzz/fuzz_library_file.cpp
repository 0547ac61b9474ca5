// The library reader over any image, with the names and data of what it takes,
// and a write-then-read round trip of every image it takes.
#include "FuzzSupport.h"
#include "arrangements/LibraryFile.h"

namespace
{
    std::vector<const juce::MemoryBlock*> nonEmptyEntries (const LibraryFile& library)
    {
        std::vector<const juce::MemoryBlock*> entries;
        for (auto* entry : library.entries)
            if (! entry->isEmpty())
                entries.push_back (entry);
        return entries;
    }
}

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

        if (library.entryData (i).getSize() != expectedData || library.entryName (i).length() > 256)
            __builtin_trap();
    }

    // Written again, the entries with bytes come back first and in order; the
    // empty ones follow as empty entries. An image too small for its count
    // (many empty entries) is refused as a whole.
    const auto rewritten = library.image();
    LibraryFile reread;
    const bool taken = reread.loadFromBlock (rewritten);
    const bool wellFormed = rewritten.getSize() >= 12 && (size_t) library.entries.size() <= rewritten.getSize();

    if (taken != wellFormed)
        __builtin_trap();

    if (! taken)
        return 0;

    const auto written = nonEmptyEntries (library);
    const auto read = nonEmptyEntries (reread);

    if (reread.entries.size() != library.entries.size() || read.size() != written.size())
        __builtin_trap();

    for (size_t i = 0; i < written.size(); ++i)
        if (*read[i] != *written[i] || reread.entries[(int) i] != read[i])
            __builtin_trap();

    return 0;
}
