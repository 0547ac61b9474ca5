#pragma once

#include <juce_core/juce_core.h>

// Points HOME at a private folder for the fuzzer's whole run and starts the
// framework's message manager, which the plug-in's components expect.
void prepareFuzzingEnvironment();

// The fuzzer's bytes as a block; no bytes (possibly at a null pointer) give an empty one.
inline juce::MemoryBlock blockOf (const void* data, size_t size)
{
    return size > 0 ? juce::MemoryBlock (data, size) : juce::MemoryBlock();
}
