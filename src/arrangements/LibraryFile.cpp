#include "arrangements/LibraryFile.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/LockedLibrary.h"
#include "arrangements/SevenBitLength.h"
#include "core/FileContent.h"
#include "core/PluginFolder.h"

#include <cstring>

namespace
{
    constexpr int smallestImage = 12;

    struct Parsed
    {
        juce::OwnedArray<juce::MemoryBlock> entries;
        bool cutShort = false;
        bool trailing = false;
    };

    // The entries of an image, or nothing when it is malformed. Only whole
    // entries are taken: an empty one holds nothing, and one that ends early
    // holds zeros in place of the arrangement's values.
    std::optional<Parsed> parse (const juce::MemoryBlock& image)
    {
        const auto imageSize = (juce::int64) image.getSize();

        if (imageSize < smallestImage)
            return {};

        // A count the writer could not have made (a text file's first bytes)
        // is no library's.
        const auto declared = SevenBitLength::read (image, 0);

        if (declared <= 0 || ! SevenBitLength::isWellFormed (image, 0))
            return {};

        // Every entry takes at least its ten length bytes, so the bytes bound the count.
        const auto held = juce::jmax ((juce::int64) 1, (imageSize - SevenBitLength::size) / SevenBitLength::size);
        const auto count = (int) juce::jmin ((juce::int64) declared, held);

        Parsed parsed;
        juce::int64 position = SevenBitLength::size;
        int reached = 0;

        // Stops at the end of the bytes: a declared entry not reached, or one
        // that straddles the end, makes the image cut short.
        for (; reached < count && position + SevenBitLength::size <= imageSize; ++reached)
        {
            const auto length = SevenBitLength::read (image, position);

            if (length > LibraryFile::largestEntry)
                return {};

            position += SevenBitLength::size;

            if (length <= 0)
                continue;

            if (imageSize - position < length)
                break;

            parsed.entries.add (new juce::MemoryBlock (static_cast<const char*> (image.getData()) + position, (size_t) length));
            position += length;
        }

        parsed.cutShort = reached < declared;

        // Bytes after the last declared entry: a damaged count, or a second
        // library appended to the first. (A count bounded by the bytes says
        // more than they hold, so the few left over are no entry.)
        parsed.trailing = reached == declared && position < imageSize;
        return parsed;
    }
}

namespace
{
    LibraryRead refusedFor (FileProblem problem)
    {
        switch (problem)
        {
            case FileProblem::missing:     return LibraryRead::missing;
            case FileProblem::notAFile:    return LibraryRead::notAFile;
            case FileProblem::tooLarge:    return LibraryRead::tooLarge;
            case FileProblem::denied:      return LibraryRead::denied;
            case FileProblem::plantedLink: return LibraryRead::plantedLink;
            case FileProblem::linkLoop:    return LibraryRead::linkLoop;
            case FileProblem::nameTooLong: return LibraryRead::nameTooLong;
            default:                       return LibraryRead::refused;
        }
    }
}

juce::File getLibraryFile()
{
    return pluginFolderFile ("Lib.zt6arrlib");
}

bool isTheDefaultLibrary (const juce::File& file)
{
    const auto library = getLibraryFile();

    if (file == library)
        return true;

    const auto reachedLibrary = ReachedFile::reach (library), reachedFile = ReachedFile::reach (file);
    return reachSameFile (reachedLibrary, reachedFile)
        || (reachSameFolder (reachedLibrary, reachedFile) && std::strcmp (reachedLibrary.name(), reachedFile.name()) == 0);
}

void LibraryFile::addEntry (const juce::String& name, const juce::MemoryBlock& data)
{
    entries.add (new juce::MemoryBlock (LibraryEntry::make (name, data)));
    modified = true;
}

const juce::MemoryBlock* LibraryFile::entryAt (int entry) const noexcept
{
    return entries[entry];
}

juce::String LibraryFile::entryName (int entry) const
{
    const auto* block = entryAt (entry);
    return block != nullptr ? LibraryEntry::nameOf (*block) : juce::String();
}

juce::MemoryBlock LibraryFile::entryData (int entry) const
{
    const auto* block = entryAt (entry);
    return block != nullptr ? LibraryEntry::dataOf (*block) : juce::MemoryBlock();
}

LibraryRead LibraryFile::takeImage (const juce::MemoryBlock& image)
{
    // What the writer makes of an empty library.
    if (image.isEmpty())
    {
        entries.clear();
        return LibraryRead::whole;
    }

    auto parsed = parse (image);

    if (! parsed)
        return LibraryRead::malformed;

    entries.swapWith (parsed->entries);
    if (parsed->cutShort)
        return LibraryRead::cutShort;

    return parsed->trailing ? LibraryRead::trailing : LibraryRead::whole;
}

static_assert (LibraryFile::firstBytesJudged == 2 * SevenBitLength::size, "a count and a length");

bool LibraryFile::beginsAsAnImage (const juce::MemoryBlock& firstBytes, juce::int64 size)
{
    if (size == 0)
        return true;

    if (size < firstBytesJudged || (juce::int64) firstBytes.getSize() < firstBytesJudged)
        return false;

    const auto declared = SevenBitLength::read (firstBytes, 0), firstLength = SevenBitLength::read (firstBytes, SevenBitLength::size);
    return declared > 0 && SevenBitLength::isWellFormed (firstBytes, 0) && firstLength <= largestEntry
        && firstLength <= size - firstBytesJudged;
}

LibraryRead LibraryFile::readLibraryFile (const juce::File& path, juce::MemoryBlock* content)
{
    return readLibraryFile (ReachedFile::reach (path), content);
}

LibraryRead LibraryFile::readLibraryFile (const ReachedFile& file, juce::MemoryBlock* content)
{
    juce::MemoryBlock image;
    OpenedFile in (file);
    const bool whole = in.readAll (image, largestFile) == FileRead::whole;
    notReadBecause = in.problem();

    if (! whole)
        return refusedFor (notReadBecause);

    const auto read = takeImage (image);

    if (wasTaken (read))
        modified = false;

    if (content != nullptr)
        content->swapWith (image);

    return read;
}

juce::int64 LibraryFile::sizeOfEntries (const juce::OwnedArray<juce::MemoryBlock>& entries)
{
    juce::int64 size = 0;

    for (auto* entry : entries)
        if (! entry->isEmpty())
            size += SevenBitLength::size + (juce::int64) entry->getSize();

    return size;
}

juce::int64 LibraryFile::imageSize() const
{
    const auto ofEntries = sizeOfEntries (entries);
    return ofEntries == 0 ? 0 : SevenBitLength::size + ofEntries;
}

juce::MemoryBlock LibraryFile::image() const
{
    // An empty entry has no place in a file: its length would be 0, which
    // the format never stores. It is left out of the count as well, so that
    // the file reads back whole with the entries it holds.
    juce::uint32 count = 0;
    size_t totalSize = SevenBitLength::size;

    for (auto* entry : entries)
    {
        if (! entry->isEmpty())
        {
            ++count;
            totalSize += SevenBitLength::size + entry->getSize();
        }
    }

    if (count == 0)
        return {};

    juce::MemoryBlock bytes (totalSize);
    auto* out = static_cast<juce::uint8*> (bytes.getData());
    out += SevenBitLength::write (out, count);

    for (auto* entry : entries)
    {
        if (entry->isEmpty())
            continue;

        out += SevenBitLength::write (out, (juce::uint32) entry->getSize());
        memcpy (out, entry->getData(), entry->getSize());
        out += entry->getSize();
    }

    return bytes;
}

// A library saved onto one that pages keep (a lock stands beside it) never
// lands between a page's read and its replace, which would undo it unseen,
// nor before a write it left half-done is ended, which would undo the save.
// Anywhere else, no writer takes turns there: the file is replaced, and
// nothing is made beside it. A file the user may not read is replaced all
// the same, as any file the user picks.
FileWritten LibraryFile::writeLibraryFile (const juce::File& path)
{
    HeldLibrary file (path);

    if (const auto reached = file.file (true); ! WriterLock::standsBeside (reached))
    {
        const auto written = LockedLibrary::isReadBack (image()) ? replaceFileContent (reached, image())
                                                               : FileWritten { FileProblem::largerThanItsReaders };
        if (written)
            modified = false;

        return written;
    }

    const LockedLibrary locked (file, WriterLock::standardWaitMilliseconds);

    if (! locked.isHeld() || locked.problem() != FileProblem::none)
        return { locked.isBusy() ? FileProblem::lockHeld : locked.problem(), locked.inTheWay() };

    const auto written = locked.replace (image());

    if (written)
        modified = false;

    return written;
}
