#pragma once

#include <juce_core/juce_core.h>

// The two state formats the host saves: the whole bank, and one arrangement.
namespace BankChunk
{
    constexpr const char* marker  = "ZT6_Plugin_Bank";
    constexpr int markerLength    = 15;
    constexpr int recordsOffset   = 25;     // after the marker and "Version100"
    constexpr int size            = 19225;
}

namespace ArrangementChunk
{
    constexpr const char* marker  = "ZT6PluginSettings";
    constexpr int markerLength    = 17;
    constexpr int recordOffset    = 27;
    constexpr int size            = 327;
}

constexpr const char* stateChunkVersion = "Version100";

// Appends marker, version and payload to a block.
void appendStateChunk (juce::MemoryBlock& dest, const char* marker, const void* payload, size_t payloadSize);

// True when the data begins with the marker (a shorter block never does).
bool beginsWithMarker (const void* data, size_t size, const char* marker);

// True for a whole bank as the plug-in writes it: the marker, and the size.
bool isWholeBankChunk (const juce::MemoryBlock& chunk);
