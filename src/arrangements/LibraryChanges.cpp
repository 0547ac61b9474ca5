/*
 * Records how two library lists differ as two sets of entries, removed and added, and stores that
 * record as bytes. The bytes are the marker followed by each set written as a LibraryFile image,
 * each image preceded by a fixed-size SevenBitLength count. between compares an image read from a
 * file with the current list. of parses the bytes back and refuses a wrong marker, a count or
 * image cut short, a partly readable image, or any trailing bytes. makeIn replays the record onto
 * a library through the merge and marks it modified only if its image changed.
 */
#include "arrangements/LibraryChanges.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryMerge.h"
#include "arrangements/SevenBitLength.h"
#include "core/SameBytes.h"

#include <algorithm>
#include <cstring>

namespace
{
    const char marker[] = "ZT6 library changes\n";
    // The terminating null is left out, so it is neither written nor compared.
    constexpr size_t markerSize = sizeof (marker) - 1;

    using Entries = juce::OwnedArray<juce::MemoryBlock>;

    juce::MemoryBlock imageOfEntries (const Entries& entries)
    {
        LibraryFile library;

        for (auto* entry : entries)
            library.entries.add (new juce::MemoryBlock (*entry));

        return library.image();
    }

    void appendCounted (juce::MemoryOutputStream& out, const juce::MemoryBlock& image)
    {
        // The count always takes SevenBitLength::size bytes, whatever the image's size.
        juce::uint8 count[SevenBitLength::size] {};
        SevenBitLength::write (count, (juce::uint32) image.getSize());
        out.write (count, sizeof (count));
        out << image;
    }

    // The entries of the counted image at `position`, which moves past it;
    // nothing when the bytes do not hold it whole.
    std::optional<Entries> takeCounted (const juce::MemoryBlock& bytes, juce::int64& position)
    {
        const auto total = (juce::int64) bytes.getSize();

        // There must be room for the count before it is read.
        if (total - position < SevenBitLength::size)
            return {};

        const auto size = (juce::int64) SevenBitLength::read (bytes, position);
        position += SevenBitLength::size;

        // The image must fit in the bytes that remain. A shorter buffer fails rather than being
        // read past.
        if (size < 0 || total - position < size)
            return {};

        LibraryFile library;
        const juce::MemoryBlock image (static_cast<const char*> (bytes.getData()) + position, (size_t) size);
        position += size;

        // An image that reads only in part rejects the whole record.
        if (library.takeImage (image) != LibraryRead::whole)
            return {};

        return std::move (library.entries);
    }
}

LibraryChanges LibraryChanges::between (const juce::MemoryBlock& readImage, const LibraryFile& list)
{
    LibraryFile read;
    read.takeImage (readImage);
    // The first set is built from the read entries measured against the list, and the second from
    // the list's entries measured against the read ones.
    return { libraryEntriesWithout (read.entries, list.entries), libraryEntriesWithout (list.entries, read.entries) };
}

std::optional<LibraryChanges> LibraryChanges::of (const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() < markerSize || std::memcmp (bytes.getData(), marker, markerSize) != 0)
        return {};

    auto position = (juce::int64) markerSize;
    auto removed = takeCounted (bytes, position);
    // The added set is parsed only after the removed set has parsed whole.
    auto added = removed ? takeCounted (bytes, position) : std::nullopt;

    // Bytes left over after the two sets make the record invalid.
    if (! added || position != (juce::int64) bytes.getSize())
        return {};

    LibraryChanges changes;
    changes.removed.swapWith (*removed);
    changes.added.swapWith (*added);
    return changes;
}

juce::MemoryBlock LibraryChanges::image() const
{
    juce::MemoryOutputStream out;
    out.write (marker, markerSize);
    appendCounted (out, imageOfEntries (removed));
    appendCounted (out, imageOfEntries (added));
    return out.getMemoryBlock();
}

int LibraryChanges::count() const
{
    // With removed {A} and added {A renamed, B}, where A's data matches, renamed is 1 and the
    // count is 1 + 2 - 1 = 2. Each removed entry counts at most once.
    int renamed = 0;

    for (auto* gone : removed)
        renamed += std::any_of (added.begin(), added.end(), [gone] (const juce::MemoryBlock* entry)
        {
            return sameBytes (LibraryEntry::dataOf (*entry), LibraryEntry::dataOf (*gone));
        }) ? 1 : 0;

    return removed.size() + added.size() - renamed;
}

// The entries removed are the base of the merge and the library is theirs:
// an entry removed goes from the library, one added follows its entries
// unless it holds it already, and one renamed takes its new name in place.
bool LibraryChanges::makeIn (LibraryFile& library) const
{
    auto merged = mergedLibraryEntries (removed, added, library.entries);
    // The image is taken before the swap so a merge that changes nothing can be detected.
    const auto before = library.image();
    library.entries.swapWith (merged);

    // When nothing changed, `modified` keeps its value and false is returned.
    if (sameBytes (before, library.image()))
        return false;

    library.modified = true;
    return true;
}
