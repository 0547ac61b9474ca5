#pragma once

#include <juce_core/juce_core.h>

// The big-endian header shared by the VST 2 program and bank files of this
// plug-in: "CcnK", the number of bytes after that field, the kind of file
// ("FPCh" or "FBCh"), format version 1, the plug-in id "BZT6", the plug-in
// version 100 and a count (of parameters or programs).
namespace Vst2Header
{
    constexpr int pluginVersion = 100;

    void writeStart (juce::MemoryOutputStream& out, const char* fileKind, size_t fileSize, int count);
    void writeBigEndian (juce::MemoryOutputStream& out, juce::uint32 value);

    juce::uint32 readBigEndian (const juce::uint8* bytes) noexcept;
    juce::uint32 fourCharCode (const char* code) noexcept;
}
