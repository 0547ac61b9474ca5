#include "arrangements/FxpFile.h"

namespace
{
    constexpr int chunkMagicOffset = 8;
    constexpr int pluginIdOffset   = 16;
    constexpr int chunkSizeOffset  = 56;

    void writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value) { out.writeIntBigEndian ((int) value); }

    juce::uint32 readBigEndian (const juce::uint8* p)
    {
        return ((juce::uint32) p[0] << 24) | ((juce::uint32) p[1] << 16) | ((juce::uint32) p[2] << 8) | p[3];
    }

    juce::uint32 fourCharCode (const char* code)
    {
        return readBigEndian (reinterpret_cast<const juce::uint8*> (code));
    }
}

juce::MemoryBlock FxpFile::build (const juce::String& programName, const juce::MemoryBlock& chunk)
{
    juce::MemoryOutputStream out;
    writeBigEndian (out, fourCharCode ("CcnK"));
    writeBigEndian (out, (juce::uint32) (headerSize - 8 + chunk.getSize()));
    writeBigEndian (out, fourCharCode ("FPCh"));
    writeBigEndian (out, 1);
    writeBigEndian (out, fourCharCode ("BZT6"));
    writeBigEndian (out, pluginVersion);
    writeBigEndian (out, parameterCount);

    char name[nameLength] = {};
    programName.copyToUTF8 (name, nameLength);   // zero-terminated within the field
    out.write (name, nameLength);

    writeBigEndian (out, (juce::uint32) chunk.getSize());
    out << chunk;
    return out.getMemoryBlock();
}

juce::MemoryBlock FxpFile::chunkOf (const void* data, size_t size)
{
    if (data == nullptr || size < (size_t) headerSize)
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (data);

    if (readBigEndian (bytes) != fourCharCode ("CcnK")
        || readBigEndian (bytes + chunkMagicOffset) != fourCharCode ("FPCh")
        || readBigEndian (bytes + pluginIdOffset) != fourCharCode ("BZT6"))
        return {};

    const auto chunkSize = (size_t) readBigEndian (bytes + chunkSizeOffset);

    if (chunkSize > size - headerSize)
        return {};

    return { bytes + headerSize, chunkSize };
}
