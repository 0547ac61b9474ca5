#include "arrangements/LibraryFile.h"
#include "arrangements/LibraryEntry.h"
#include "arrangements/SevenBitLength.h"
#include "core/PluginFolder.h"

namespace
{
    constexpr int smallestImage = 12;

    // The entries of an image, or nothing when it is malformed.
    std::optional<juce::OwnedArray<juce::MemoryBlock>> parse (const juce::MemoryBlock& image)
    {
        const auto imageSize = (juce::int64) image.getSize();

        if (imageSize < smallestImage)
            return {};

        const auto count = SevenBitLength::read (image, 0);

        if (count <= 0 || count > imageSize)
            return {};

        juce::OwnedArray<juce::MemoryBlock> entries;
        entries.ensureStorageAllocated (count);
        juce::int64 position = SevenBitLength::size;

        for (int i = 0; i < count; ++i)
        {
            auto* entry = entries.add (new juce::MemoryBlock());

            if (position >= imageSize)
                continue;

            const auto length = SevenBitLength::read (image, position);

            if (length > imageSize)
                return {};

            position += SevenBitLength::size;

            if (length <= 0)
                continue;

            entry->setSize ((size_t) length, true);
            const auto available = juce::jlimit ((juce::int64) 0, (juce::int64) length, imageSize - position);
            entry->copyFrom (static_cast<const char*> (image.getData()) + juce::jmin (position, imageSize),
                             0, (size_t) available);
            position += length;
        }

        return entries;
    }
}

juce::File getLibraryFile()
{
    return pluginFolderFile ("Lib.zt6arrlib");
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

bool LibraryFile::loadFromBlock (const juce::MemoryBlock& image)
{
    auto parsed = parse (image);

    if (! parsed)
        return false;

    entries.swapWith (*parsed);
    return true;
}

bool LibraryFile::readLibraryFile (const juce::File& path)
{
    if (! path.existsAsFile())
        return false;

    juce::MemoryBlock image;
    path.loadFileAsData (image);

    if (loadFromBlock (image))
        modified = false;

    return true;
}

juce::MemoryBlock LibraryFile::image() const
{
    // An empty entry counts but has neither a length nor bytes in the image.
    size_t totalSize = entries.isEmpty() ? 0 : SevenBitLength::size;

    for (auto* entry : entries)
        if (! entry->isEmpty())
            totalSize += SevenBitLength::size + entry->getSize();

    juce::MemoryBlock bytes (totalSize);
    auto* out = static_cast<juce::uint8*> (bytes.getData());
    out += SevenBitLength::write (out, (juce::uint32) entries.size());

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

bool LibraryFile::writeLibraryFile (const juce::File& path)
{
    if (entries.isEmpty() || ! replaceFileContent (path, image()))
        return false;

    modified = false;
    return true;
}
