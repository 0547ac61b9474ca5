/*
 * Writes and reads the big-endian 32-bit fields of the header: writeStart puts out seven of them
 * in order, each through writeBigEndian, and fourCharCode turns a four-letter code into one by
 * reading its first four bytes as big-endian.
 */
#include "arrangements/Vst2Header.h"

void Vst2Header::writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value)
{
    out.writeIntBigEndian ((int) value);
}

juce::uint32 Vst2Header::readBigEndian (const juce::uint8* bytes) noexcept
{
    return ((juce::uint32) bytes[0] << 24) | ((juce::uint32) bytes[1] << 16) | ((juce::uint32) bytes[2] << 8) | bytes[3];
}

juce::uint32 Vst2Header::fourCharCode (const char* code) noexcept
{
    // The code must hold at least four bytes; "CcnK" gives ('C' << 24) | ('c' << 16) | ('n' << 8)
    // | 'K'.
    return readBigEndian (reinterpret_cast<const juce::uint8*> (code));
}

void Vst2Header::writeStart (juce::MemoryOutputStream& out, const char* fileKind, size_t fileSize, int count)
{
    constexpr size_t leadingFields = 8;   // "CcnK" and the byte count itself

    writeBigEndian (out, fourCharCode ("CcnK"));
    // fileSize counts the whole file, header included: a 60-byte file records 52.
    writeBigEndian (out, (juce::uint32) (fileSize - leadingFields));
    writeBigEndian (out, fourCharCode (fileKind));
    writeBigEndian (out, 1);
    writeBigEndian (out, fourCharCode ("BZT6"));
    writeBigEndian (out, pluginVersion);
    writeBigEndian (out, (juce::uint32) count);
}
