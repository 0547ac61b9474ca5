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
    // empty ones follow as empty entries, as many as the bytes can hold (ten
    // bytes to an entry). A count of empty entries alone, in ten bytes, is refused.
    const auto rewritten = library.image();
    const auto rewrittenSize = (juce::int64) rewritten.getSize();
    LibraryFile reread;
    const bool taken = reread.loadFromBlock (rewritten);
    const bool wellFormed = rewrittenSize == 0 || rewrittenSize >= 12;

    if (taken != wellFormed)
        __builtin_trap();

    if (! taken)
        return 0;

    const auto held = rewrittenSize == 0 ? 0 : juce::jmax ((juce::int64) 1, (rewrittenSize - 10) / 10);
    const auto expectedCount = juce::jmin ((juce::int64) library.entries.size(), held);

    const auto written = nonEmptyEntries (library);
    const auto read = nonEmptyEntries (reread);

    if (reread.entries.size() != expectedCount || read.size() != written.size())
        __builtin_trap();

    for (size_t i = 0; i < written.size(); ++i)
        if (*read[i] != *written[i] || reread.entries[(int) i] != read[i])
            __builtin_trap();

    return 0;
}
