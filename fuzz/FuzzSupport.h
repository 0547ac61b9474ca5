#pragma once

#include <functional>
#include <juce_core/juce_core.h>
#include <vector>

// Points HOME at a private folder for the fuzzer's whole run and starts the
// framework's message manager, which the plug-in's components expect.
void prepareFuzzingEnvironment();

// For what a fuzzer keeps for its whole run and whose end still uses the
// framework's singletons (a component that listens to the desktop): called on
// the way out before those singletons go, where a static's own end would come
// after them and make them anew.
void endBeforeTheFramework (std::function<void()> ending);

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
