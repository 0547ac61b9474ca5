/*
 * Builds and reads library entries as byte blocks: a zeroed header whose name field holds one byte
 * per character, then the arrangement data. make fills the name through setName, and nameOf reads
 * back only bytes in the kept range, so storedName shows what a name becomes after that round
 * trip.
 */
#include "arrangements/LibraryEntry.h"

#include "core/CharacterCode.h"

namespace
{
    // Bytes outside this range, such as the zero padding, are skipped on read; storableCharacters
    // lists exactly this range.
    constexpr juce::uint8 firstNameByte = 14, lastNameByte = 127;
}

juce::MemoryBlock LibraryEntry::make (const juce::String& name, const juce::MemoryBlock& data)
{
    // The header starts zeroed, so bytes 256..299 stay zero.
    juce::MemoryBlock entry (headerSize, true);
    setName (entry, name);
    entry.append (data.getData(), data.getSize());
    return entry;
}

bool LibraryEntry::setName (juce::MemoryBlock& entry, const juce::String& name)
{
    if (entry.getSize() < (size_t) headerSize)
        return false;

    auto* header = static_cast<juce::uint8*> (entry.getData());
    std::fill (header, header + maxNameLength, (juce::uint8) 0);
    auto text = name.getCharPointer();

    for (int i = 0; i < maxNameLength && ! text.isEmpty(); ++i)
        header[i] = (juce::uint8) (text.getAndAdvance() & 0xFF);

    return true;
}

juce::String LibraryEntry::nameOf (const juce::MemoryBlock& entry)
{
    if (entry.getSize() < (size_t) headerSize)
        return {};

    const auto* header = static_cast<const juce::uint8*> (entry.getData());
    juce::String name;

    for (int i = 0; i < maxNameLength; ++i)
        if (header[i] >= firstNameByte && header[i] <= lastNameByte)
            name += (juce::juce_wchar) header[i];

    return name.trimEnd();
}

juce::String LibraryEntry::storedName (const juce::String& name)
{
    return nameOf (make (name, {}));
}

juce::String LibraryEntry::storableCharacters()
{
    return charactersFromTo (firstNameByte, lastNameByte);
}

juce::MemoryBlock LibraryEntry::dataOf (const juce::MemoryBlock& entry)
{
    // An entry of exactly headerSize bytes has no data and yields an empty block.
    if (entry.getSize() <= (size_t) headerSize)
        return {};

    return { static_cast<const char*> (entry.getData()) + headerSize, entry.getSize() - headerSize };
}
