#pragma once

#include <juce_core/juce_core.h>

// The program file of the VST 2 format (*.fxp) with an opaque chunk: a 60-byte
// big-endian header, then the chunk. For this plug-in the chunk is an
// arrangement chunk, so a program file is 387 bytes.
namespace FxpFile
{
    constexpr int headerSize      = 60;
    constexpr int nameLength      = 28;
    constexpr int pluginVersion   = 100;
    constexpr int parameterCount  = 2314;

    juce::MemoryBlock build (const juce::String& programName, const juce::MemoryBlock& chunk);

    // The chunk of a program file, or an empty block when the data is no
    // chunk program file of this plug-in or its chunk is cut short.
    juce::MemoryBlock chunkOf (const void* data, size_t size);
}
