#include "arrangements/KeptList.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LibraryMerge.h"
#include "arrangements/SevenBitLength.h"
#include "core/FileContent.h"
#include "core/FileNameParts.h"
#include "core/NameBeside.h"
#include "core/Backup.h"
#include "core/SameBytes.h"
#include "core/TemporaryBeside.h"

#include <algorithm>
#include <tuple>
#include <sys/stat.h>

namespace
{
    const juce::String keptLabel (" unsaved"), claimedLabel (" unsaved taken ");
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

int KeptList::Changes::count() const
{
    int renamed = 0;

    for (auto* gone : removed)
        renamed += std::any_of (added.begin(), added.end(), [gone] (const juce::MemoryBlock* entry)
        {
            return sameBytes (LibraryEntry::dataOf (*entry), LibraryEntry::dataOf (*gone));
        }) ? 1 : 0;

    return removed.size() + added.size() - renamed;
}

KeptList::Changes KeptList::changesBetween (const juce::MemoryBlock& readImage, const LibraryFile& list)
{
    LibraryFile read;
    read.takeImage (readImage);
    return { libraryEntriesWithout (read.entries, list.entries), libraryEntriesWithout (list.entries, read.entries) };
}

juce::MemoryBlock KeptList::imageOf (const Changes& changes)
{
    juce::MemoryOutputStream out;
    out.write (marker, markerSize);
    appendCounted (out, imageOfEntries (changes.removed));
    appendCounted (out, imageOfEntries (changes.added));
    return out.getMemoryBlock();
}

std::optional<KeptList::Changes> KeptList::changesIn (const juce::MemoryBlock& bytes)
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
namespace
{
    juce::MemoryBlock bytesAt (OpenedFile& file, juce::int64 position, juce::int64 count)
    {
        juce::MemoryBlock bytes ((size_t) juce::jlimit ((juce::int64) 0, count, file.size() - position));
        bytes.setSize (file.readAt (bytes.getData(), bytes.getSize(), position));
        return bytes;
    }

    // The byte count of an image at the position, as takeCounted reads it.
    std::optional<juce::int64> imageSizeAt (const juce::MemoryBlock& bytes, juce::int64 position)
    {
        if ((juce::int64) bytes.getSize() < position + SevenBitLength::size)
            return {};

        const auto size = (juce::int64) SevenBitLength::read (bytes, position);
        return size >= 0 ? std::optional (size) : std::nullopt;
    }

    juce::MemoryBlock from (const juce::MemoryBlock& bytes, juce::int64 position)
    {
        const auto start = juce::jmin ((size_t) position, bytes.getSize());
        return { static_cast<const char*> (bytes.getData()) + start, bytes.getSize() - start };
    }
}

// The marker, the removed image's count and its first bytes at once; the
// added image's count and first bytes where the removed image says they are.
bool KeptList::beginsAsAList (OpenedFile& file)
{
    constexpr juce::int64 countAndFirstBytes = SevenBitLength::size + LibraryFile::firstBytesJudged;
    const auto size = file.size();
    const auto head = bytesAt (file, 0, (juce::int64) markerSize + countAndFirstBytes);

    if (head.getSize() < markerSize || std::memcmp (head.getData(), marker, markerSize) != 0)
        return LibraryFile::beginsAsAnImage (head, size);

    const auto removed = imageSizeAt (head, markerSize);

    if (! removed || (juce::int64) markerSize + 2 * SevenBitLength::size + *removed > size
         || ! LibraryFile::beginsAsAnImage (from (head, markerSize + SevenBitLength::size), *removed))
        return false;

    const auto addedAt = (juce::int64) markerSize + SevenBitLength::size + *removed;
    const auto rest = bytesAt (file, addedAt, countAndFirstBytes);
    const auto added = imageSizeAt (rest, 0);

    return added && addedAt + SevenBitLength::size + *added == size
        && LibraryFile::beginsAsAnImage (from (rest, SevenBitLength::size), *added);
}

std::optional<KeptList::Changes> KeptList::readFrom (OpenedFile& file)
{
    return beginsAsAList (file) ? readWholeFrom (file) : std::nullopt;
}

std::optional<KeptList::Changes> KeptList::readWholeFrom (OpenedFile& file)
{
    juce::MemoryBlock bytes;
    return file.readAll (bytes, largestFile) == FileRead::whole ? changesIn (bytes) : std::nullopt;
}

bool KeptList::makeIn (LibraryFile& library, const Changes& changes)
{
    auto merged = mergedLibraryEntries (changes.removed, changes.added, library.entries);
    const auto before = library.image();
    library.entries.swapWith (merged);

    if (sameBytes (before, library.image()))
        return false;

    library.modified = true;
    return true;
}

bool KeptList::anyCarries (const std::vector<ReachedFile>& keptFiles, const Changes& ours)
{
    for (const auto& kept : keptFiles)
    {
        OpenedFile file (kept);
        const auto theirs = file.isOpen() ? readFrom (file) : std::nullopt;

        if (theirs.has_value() && libraryEntriesWithout (ours.added, theirs->added).isEmpty()
             && libraryEntriesWithout (ours.removed, theirs->removed).isEmpty())
            return true;
    }

    return false;
}

//==============================================================================
namespace
{
    juce::String libraryNameAt (const ReachedFile& place)
    {
        return juce::String::fromUTF8 (place.name());
    }

    juce::String keptFileName (const juce::String& libraryName, int number)
    {
        return NumberedNames::nameFor (libraryName, keptLabel, number);
    }

    juce::String claimedFileName (const juce::String& libraryName, const juce::String& number)
    {
        return NameBeside::within (libraryName, {}, claimedLabel + number);
    }

    // The number of a claimed name as claimedName makes it, 0 for another
    // name: one cut short holds as much of the library's name as its number
    // leaves room for.
    int claimedNumberIn (const juce::String& libraryName, const juce::String& name)
    {
        const auto labelAt = name.lastIndexOf (claimedLabel);

        if (labelAt < 0)
            return 0;

        const auto digits = name.substring (labelAt + claimedLabel.length()).initialSectionContainingOnly ("0123456789");
        const int number = digits.getIntValue();
        return number > 0 && juce::String (number) == digits && NameBeside::isWithin (name, libraryName, {}, claimedLabel + digits)
                   ? number : 0;
    }

    // The name an earlier version claimed a list under, unique to its
    // claimer: "Lib unsaved taken <32 hex digits>.zt6arrlib", as a Uuid
    // writes itself. Any other text there is a name of the user's own.
    bool isEarlierClaimedFileName (const juce::String& libraryName, const juce::String& name)
    {
        constexpr int uuidDigits = 32;
        const auto start = FileNameParts::stemOf (libraryName) + claimedLabel;
        const auto end = FileNameParts::extensionOf (libraryName);

        if (! name.startsWith (start) || ! name.endsWith (end) || name.length() != start.length() + uuidDigits + end.length())
            return false;

        return name.substring (start.length(), start.length() + uuidDigits).containsOnly ("0123456789abcdef");
    }

    bool isClaimedFileName (const juce::String& libraryName, const juce::String& name)
    {
        return claimedNumberIn (libraryName, name) > 0 || isEarlierClaimedFileName (libraryName, name);
    }

    // The names a list of this number may lie at, kept or claimed, with
    // those earlier versions gave it where they differ.
    juce::StringArray listNamesNumbered (const juce::String& libraryName, int number)
    {
        juce::StringArray names { keptFileName (libraryName, number), claimedFileName (libraryName, juce::String (number)),
                                  NumberedNames::earlierNameFor (libraryName, keptLabel, number),
                                  NameBeside::earlierWithin (libraryName, {}, claimedLabel + juce::String (number)) };
        names.removeEmptyStrings();
        return names;
    }

    struct ListName
    {
        int number;     // 0 for a claimed list's name unique to its claimer
        juce::String name;
    };

    // "Lib unsaved", then "(2)", ... "(10)": in the order they were kept, by
    // number, as a name cut short does not tell by its length. A claimed
    // name without a number comes after those with one.
    void sortByNumber (std::vector<ListName>& names)
    {
        std::sort (names.begin(), names.end(), [] (const ListName& x, const ListName& y)
        {
            return std::make_tuple (x.number == 0, x.number, x.name) < std::make_tuple (y.number == 0, y.number, y.name);
        });
    }

    std::vector<ReachedFile> keptThenClaimed (const ReachedFile& place, const juce::StringArray& names)
    {
        const auto libraryName = libraryNameAt (place);
        std::vector<ListName> kept, claimed;

        for (const auto& name : names)
        {
            if (const int number = NumberedNames::numberIn (libraryName, keptLabel, name); number > 0)
                kept.push_back ({ number, name });
            else if (isClaimedFileName (libraryName, name))
                claimed.push_back ({ claimedNumberIn (libraryName, name), name });
        }

        sortByNumber (kept);
        sortByNumber (claimed);
        kept.insert (kept.end(), claimed.begin(), claimed.end());

        std::vector<ReachedFile> found;

        for (const auto& list : kept)
            found.push_back (place.sibling (list.name));

        return found;
    }
}

ReachedFile KeptList::keptName (const ReachedFile& place, int number)
{
    return place.sibling (keptFileName (libraryNameAt (place), number));
}

ReachedFile KeptList::claimedName (const ReachedFile& place, int number)
{
    return place.sibling (claimedFileName (libraryNameAt (place), juce::String (number)));
}

NumberedNames::Placed KeptList::moveUnderAKeptName (const ReachedFile& list, const ReachedFile& place)
{
    NumberedNames::Run run;
    return moveUnderAKeptName (list, place, run);
}

NumberedNames::Placed KeptList::moveUnderAKeptName (const ReachedFile& list, const ReachedFile& place, NumberedNames::Run& run)
{
    return NumberedNames::moveToFirstFree (list, [&place] (int number) { return keptName (place, number); }, run);
}

bool KeptList::isAtAClaimedName (const ReachedFile& place, const ReachedFile& list)
{
    return isClaimedFileName (libraryNameAt (place), juce::String::fromUTF8 (list.name()));
}

// The library's name is the list's without the label and what follows it,
// up to its extension: each place the label stands at is tried.
bool KeptList::isNameOfAList (const juce::String& fileName)
{
    const auto extension = FileNameParts::extensionOf (fileName);

    for (int labelAt = fileName.indexOf (keptLabel); labelAt > 0; labelAt = fileName.indexOf (labelAt + 1, keptLabel))
    {
        const auto libraryName = fileName.substring (0, labelAt) + extension;

        if (NumberedNames::numberIn (libraryName, keptLabel, fileName) > 0 || isClaimedFileName (libraryName, fileName))
            return true;
    }

    return false;
}

std::vector<ReachedFile> KeptList::listsAmong (const ReachedFile& place, const juce::StringArray& names)
{
    return keptThenClaimed (place, names);
}

std::shared_ptr<NumberedNames::Listed> KeptList::namesListedAt (const std::vector<Listing>& listings, const ReachedFile& place)
{
    for (const auto& listing : listings)
        if (reachSameFolder (listing.place, place))
            return listing.names;

    return {};
}

// A list kept at a high number stays when those below it were taken up, so
// no run of free names ends the looking.
void KeptList::lookUpAt (const ReachedFile& place, const std::atomic<bool>& stop,
                         const std::function<void (const ReachedFile& list)>& found)
{
    const auto libraryName = libraryNameAt (place);

    NumberedNames::eachNumber ([&] (int number)
    {
        for (const auto& name : listNamesNumbered (libraryName, number))
            if (const auto list = place.sibling (name); list.look().isTaken())
                found (list);

        return ! stop.load (std::memory_order_relaxed);
    });
}

// In the user's own folder, which others may often read in, a list is the
// user's alone. There, no write of the library removes what a write of a
// list left: the list's own does.
NumberedNames::Placed KeptList::keep (const ReachedFile& place, const juce::MemoryBlock& bytes, bool inUsersOwnFolder)
{
    if (! place.isReached())
        return { {}, place.problem() };

    TemporaryBeside::removeLeftOnes (place);

    return NumberedNames::placeAtFirstFree ([&place] (int number) { return keptName (place, number); },
                                           [&] (const ReachedFile& name)
                                           {
                                               return inUsersOwnFolder ? createPrivateFileContent (name, bytes)
                                                                       : createFileContent (name, bytes, place, S_IRUSR | S_IWUSR);
                                           });
}
