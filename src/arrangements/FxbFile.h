#pragma once

#include <juce_core/juce_core.h>

#include "core/FileContent.h"

// The bank file of the VST 2 format (*.fxb) with an opaque chunk: a 160-byte
// big-endian header, then the bank chunk of the 64 arrangements; 19385 bytes.
namespace FxbFile
{
    constexpr int size          = 19385;
    constexpr int headerSize    = 160;
    constexpr int programCount  = 64;

    // A reader looks for the bank marker at the first 200 start offsets and
    // needs the whole bank chunk after it, so nothing past byte 19424 counts.
    constexpr int markerStarts  = 200;
    constexpr int bytesReached  = 19424;

    // The bank file of a bank chunk's records; records it lacks read as zeros.
    juce::MemoryBlock fromBankChunk (const juce::MemoryBlock& bankChunk);

    // The whole bank chunk (marker included) of a bank file, or of any data that
    // holds one starting within its first 200 bytes, such as a bare chunk.
    // Empty when there is none or it is cut short.
    juce::MemoryBlock bankChunkOf (const juce::MemoryBlock& data);

    // The same from a file, empty where it holds none, and why it could not
    // be read where it could not; and to a file (written beside and moved
    // over the old one).
    FileProblem readBankChunk (const juce::File& file, juce::MemoryBlock& bankChunk);
    FileWritten writeBankChunk (const juce::File& file, const juce::MemoryBlock& bankChunk);
}
