#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Points HOME at a private folder for the fuzzer's whole run and starts the
// framework's message manager, which the plug-in's components expect.
void prepareFuzzingEnvironment();

// The fuzzer's bytes as a block; no bytes (possibly at a null pointer) give an empty one.
inline juce::MemoryBlock blockOf (const void* data, size_t size)
{
    return size > 0 ? juce::MemoryBlock (data, size) : juce::MemoryBlock();
}

// Reads a fuzzer's bytes front to back; past their end it reads zeros.
struct FuzzInput
{
    const uint8_t* data;
    size_t size, position = 0;

    bool atEnd() const { return position >= size; }
    int next() { return atEnd() ? 0 : data[position++]; }

    // A run: a 16-bit big-endian length, then as many of that many bytes as there are.
    std::vector<juce::uint8> run()
    {
        const size_t length = (size_t) (next() << 8 | next());
        const size_t taken = std::min (length, size - std::min (position, size));
        std::vector<juce::uint8> bytes (data + position, data + position + taken);
        position += taken;
        return bytes;
    }
};
