/*
 * Builds and recognises the host's state chunks: a marker, then "Version100", then the payload.
 */
#include "core/StateChunks.h"

void appendStateChunk (juce::MemoryBlock& dest, const char* marker, const void* payload, size_t payloadSize)
{
    // The marker's terminating null is not written. A bank's 15-byte marker plus 10 version bytes
    // puts its records at offset 25.
    dest.append (marker, strlen (marker));
    dest.append (stateChunkVersion, strlen (stateChunkVersion));
    dest.append (payload, payloadSize);
}

bool isWholeBankChunk (const juce::MemoryBlock& chunk)
{
    // Only a chunk of exactly BankChunk::size bytes counts as a whole bank.
    return chunk.getSize() == (size_t) BankChunk::size && beginsWithMarker (chunk.getData(), chunk.getSize(), BankChunk::marker);
}

bool beginsWithMarker (const void* data, size_t size, const char* marker)
{
    const auto length = strlen (marker);
    // Null data, or data shorter than the marker, never matches.
    return data != nullptr && size >= length && memcmp (data, marker, length) == 0;
}
