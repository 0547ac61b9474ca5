#include "arrangements/UnsavedLibraries.h"
#include "arrangements/LibraryMerge.h"
#include "arrangements/SevenBitLength.h"
#include "core/FileContent.h"
#include "core/FileNameParts.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace
{
    const juce::String label (" unsaved"), claimedLabel (" unsaved taken ");
    const char marker[] = "ZT6 library changes\n";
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

        if (total - position < SevenBitLength::size)
            return {};

        const auto size = (juce::int64) SevenBitLength::read (bytes, position);
        position += SevenBitLength::size;

        if (size < 0 || total - position < size)
            return {};

        LibraryFile library;
        const juce::MemoryBlock image (static_cast<const char*> (bytes.getData()) + position, (size_t) size);
        position += size;

        if (library.takeImage (image) != LibraryRead::whole)
            return {};

        return std::move (library.entries);
    }
}

UnsavedLibraries::Changes UnsavedLibraries::changesBetween (const juce::MemoryBlock& readImage, const LibraryFile& list)
{
    LibraryFile read;
    read.takeImage (readImage);
    return { libraryEntriesWithout (read.entries, list.entries), libraryEntriesWithout (list.entries, read.entries) };
}

bool UnsavedLibraries::anyCarries (const std::vector<ReachedFile>& keptFiles, const Changes& ours)
{
    for (const auto& kept : keptFiles)
    {
        juce::MemoryBlock bytes;
        const auto theirs = OpenedFile (kept).readAll (bytes, largestFile) == FileRead::whole ? changesIn (bytes) : std::nullopt;

        if (theirs.has_value() && libraryEntriesWithout (ours.added, theirs->added).isEmpty()
             && libraryEntriesWithout (ours.removed, theirs->removed).isEmpty())
            return true;
    }

    return false;
}

juce::MemoryBlock UnsavedLibraries::imageOf (const Changes& changes)
{
    juce::MemoryOutputStream out;
    out.write (marker, markerSize);
    appendCounted (out, imageOfEntries (changes.removed));
    appendCounted (out, imageOfEntries (changes.added));
    return out.getMemoryBlock();
}

std::optional<UnsavedLibraries::Changes> UnsavedLibraries::changesIn (const juce::MemoryBlock& bytes)
{
    if (bytes.getSize() < markerSize || std::memcmp (bytes.getData(), marker, markerSize) != 0)
    {
        LibraryFile whole;

        if (whole.takeImage (bytes) != LibraryRead::whole)
            return {};

        Changes changes;
        changes.added.swapWith (whole.entries);
        return changes;
    }

    auto position = (juce::int64) markerSize;
    auto removed = takeCounted (bytes, position);
    auto added = removed ? takeCounted (bytes, position) : std::nullopt;

    if (! added || position != (juce::int64) bytes.getSize())
        return {};

    Changes changes;
    changes.removed.swapWith (*removed);
    changes.added.swapWith (*added);
    return changes;
}

// The entries removed are the base of the merge and the library is theirs:
// an entry removed goes from the library, one added follows its entries
// unless it holds it already, and one renamed takes its new name in place.
bool UnsavedLibraries::makeIn (LibraryFile& library, const Changes& changes)
{
    auto merged = mergedLibraryEntries (changes.removed, changes.added, library.entries);
    const auto before = library.image();
    library.entries.swapWith (merged);

    if (sameBytes (before, library.image()))
        return false;

    library.modified = true;
    return true;
}

// Kept with the library's rights, and readable and writable by its owner all
// the same: a library whose rights shut the user out must not shut the user
// out of the changes it could not take.
juce::File UnsavedLibraries::keep (const ReachedFile& defaultFile, const juce::MemoryBlock& bytes)
{
    return KeptAside::copyAs (defaultFile, label, bytes, S_IRUSR | S_IWUSR).backup;
}

namespace
{
    juce::String claimedFileName (const juce::String& libraryName, int number)
    {
        return FileNameParts::stemOf (libraryName) + claimedLabel + juce::String (number)
             + FileNameParts::extensionOf (libraryName);
    }

    // Each name a list can take, looked at once in a folder this user may
    // not list: a list kept at a high number stays when those below it were
    // taken up, so no run of free names ends the search.
    juce::StringArray namesStandingIn (const ReachedFile& folder, const std::function<juce::String (int)>& nameNumbered)
    {
        juce::StringArray names;

        for (int number = 1; number <= KeptAside::lastNumber; ++number)
        {
            const auto name = nameNumbered (number);

            if (folder.sibling (name).isTaken())
                names.add (name);
        }

        return names;
    }
}

std::vector<ReachedFile> UnsavedLibraries::findBeside (const ReachedFile& defaultFile)
{
    if (! defaultFile.isReached())
        return {};

    const auto libraryName = juce::String::fromUTF8 (defaultFile.name());
    const auto claimedStem = FileNameParts::stemOf (libraryName) + claimedLabel;
    auto names = defaultFile.namesInFolder();

    if (! names.has_value())
    {
        names = namesStandingIn (defaultFile, [&] (int number) { return KeptAside::nameFor (libraryName, label, number); });
        names->addArray (namesStandingIn (defaultFile, [&] (int number) { return claimedFileName (libraryName, number); }));
    }

    juce::StringArray kept, claimed;

    for (const auto& name : *names)
    {
        if (KeptAside::isNameFor (libraryName, label, name))
            kept.add (name);
        else if (name.startsWith (claimedStem) && name.endsWith (FileNameParts::extensionOf (libraryName)))
            claimed.add (name);
    }

    // In the order they were kept: "Lib unsaved", then "(2)", ... "(10)".
    const auto byNumber = [] (const juce::String& x, const juce::String& y)
    {
        return x.length() != y.length() ? x.length() < y.length() : x.compare (y) < 0;
    };

    std::sort (kept.begin(), kept.end(), byNumber);
    std::sort (claimed.begin(), claimed.end(), byNumber);
    kept.addArray (claimed);

    std::vector<ReachedFile> found;

    for (const auto& name : kept)
        found.push_back (defaultFile.sibling (name));

    return found;
}

ReachedFile UnsavedLibraries::firstName (const ReachedFile& defaultFile)
{
    return defaultFile.sibling (KeptAside::nameFor (juce::String::fromUTF8 (defaultFile.name()), label, 1));
}

ReachedFile UnsavedLibraries::claimedName (const ReachedFile& defaultFile, int number)
{
    return defaultFile.sibling (claimedFileName (juce::String::fromUTF8 (defaultFile.name()), number));
}

ReachedFile UnsavedLibraries::uniqueClaimedName (const ReachedFile& defaultFile)
{
    const auto libraryName = juce::String::fromUTF8 (defaultFile.name());
    return defaultFile.sibling (FileNameParts::stemOf (libraryName) + claimedLabel + juce::Uuid().toString()
                                + FileNameParts::extensionOf (libraryName));
}
