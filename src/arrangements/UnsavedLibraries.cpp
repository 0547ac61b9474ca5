#include "arrangements/UnsavedLibraries.h"
#include "arrangements/LibraryMerge.h"
#include "arrangements/SevenBitLength.h"
#include "core/FileContent.h"
#include "core/KeptAside.h"
#include "core/SameBytes.h"

#include <dirent.h>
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

bool UnsavedLibraries::anyCarries (const juce::Array<juce::File>& keptFiles, const Changes& ours)
{
    for (const auto& kept : keptFiles)
    {
        juce::MemoryBlock bytes;
        const auto theirs = readFileContent (kept, bytes, largestFile) == FileRead::whole ? changesIn (bytes) : std::nullopt;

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

juce::File UnsavedLibraries::keep (const juce::File& defaultFile, const juce::MemoryBlock& bytes)
{
    const auto kept = KeptAside::copyAs (defaultFile, label, bytes);

    // Kept with the library's rights, and readable and writable by its
    // owner all the same: a library whose rights shut the user out must not
    // shut the user out of the changes it could not take.
    struct stat info;
    const auto path = kept.getFullPathName();

    if (kept != juce::File() && ::stat (path.toRawUTF8(), &info) == 0)
        ::chmod (path.toRawUTF8(), (info.st_mode & 07777) | S_IRUSR | S_IWUSR);

    return kept;
}

namespace
{
    juce::String claimedFileName (const juce::File& real, int number)
    {
        return real.getFileNameWithoutExtension() + claimedLabel + juce::String (number) + real.getFileExtension();
    }

    // The names of what stands in the folder; nothing when it cannot be listed.
    std::optional<juce::StringArray> namesListedIn (const juce::File& folder)
    {
        DIR* const listing = ::opendir (folder.getFullPathName().toRawUTF8());

        if (listing == nullptr)
            return {};

        juce::StringArray names;

        while (const auto* entry = ::readdir (listing))
            names.add (juce::String::fromUTF8 (entry->d_name));

        ::closedir (listing);
        return names;
    }

    // Each name a list can take, looked at once in a folder this user may
    // not list: a list kept at a high number stays when those below it were
    // taken up, so no run of free names ends the search.
    juce::StringArray namesStandingIn (const juce::File& folder, const std::function<juce::String (int)>& nameNumbered)
    {
        juce::StringArray names;
        const int opened = ::open (folder.getFullPathName().toRawUTF8(), O_PATH | O_DIRECTORY | O_CLOEXEC);

        if (opened < 0)
            return names;

        for (int number = 1; number <= KeptAside::lastNumber; ++number)
        {
            const auto name = nameNumbered (number);
            struct stat info;

            if (::fstatat (opened, name.toRawUTF8(), &info, AT_SYMLINK_NOFOLLOW) == 0)
                names.add (name);
        }

        ::close (opened);
        return names;
    }
}

juce::Array<juce::File> UnsavedLibraries::findBeside (const juce::File& defaultFile)
{
    juce::Array<juce::File> kept, claimed;
    const auto real = fileBehindLinks (defaultFile);

    if (! real.has_value())
        return kept;

    const auto folder = real->getParentDirectory();
    const auto claimedStem = real->getFileNameWithoutExtension() + claimedLabel;
    auto names = namesListedIn (folder);

    if (! names.has_value())
    {
        names = namesStandingIn (folder, [&real] (int number) { return KeptAside::nameFor (*real, label, number); });
        names->addArray (namesStandingIn (folder, [&real] (int number) { return claimedFileName (*real, number); }));
    }

    for (const auto& name : *names)
    {
        if (KeptAside::isNameFor (*real, label, name))
            kept.add (folder.getChildFile (name));
        else if (name.startsWith (claimedStem) && name.endsWith (real->getFileExtension()))
            claimed.add (folder.getChildFile (name));
    }

    // In the order they were kept: "Lib unsaved", then "(2)", ... "(10)".
    struct ByNumber
    {
        static int compareElements (const juce::File& a, const juce::File& b)
        {
            const auto x = a.getFileName(), y = b.getFileName();
            return x.length() != y.length() ? x.length() - y.length() : x.compare (y);
        }
    } byNumber;

    kept.sort (byNumber);
    claimed.sort (byNumber);
    kept.addArray (claimed);
    return kept;
}

namespace
{
    juce::File besideWithLabel (const juce::File& defaultFile, const juce::String& withLabel)
    {
        const auto real = fileBehindLinks (defaultFile).value_or (defaultFile);
        return real.getSiblingFile (real.getFileNameWithoutExtension() + withLabel + real.getFileExtension());
    }
}

juce::File UnsavedLibraries::firstName (const juce::File& defaultFile)
{
    return besideWithLabel (defaultFile, label);
}

juce::File UnsavedLibraries::claimedName (const juce::File& defaultFile, int number)
{
    const auto real = fileBehindLinks (defaultFile).value_or (defaultFile);
    return real.getSiblingFile (claimedFileName (real, number));
}

juce::File UnsavedLibraries::uniqueClaimedName (const juce::File& defaultFile)
{
    return besideWithLabel (defaultFile, claimedLabel + juce::Uuid().toString());
}
