#pragma once

#include <juce_core/juce_core.h>

#include "arrangements/FileHead.h"
#include "core/FileContent.h"

// The program file of the VST 2 format (*.fxp) with an opaque chunk: a 60-byte
// big-endian header, then the chunk. For this plug-in the chunk is an
// arrangement chunk, so a program file is 387 bytes.
namespace FxpFile
{
    constexpr int headerSize      = 60;
    constexpr int nameLength      = 28;
    constexpr int parameterCount  = 2314;
    constexpr int size            = 387;

    // A reader looks for the arrangement marker at the first 300 start offsets
    // and needs the whole arrangement chunk after it, so nothing past byte 626 counts.
    constexpr int markerStarts    = 300;
    constexpr int bytesReached    = 626;

    juce::MemoryBlock build (const juce::String& programName, const juce::MemoryBlock& chunk);

    // The chunk of a program file, or an empty block when the data is no
    // chunk program file of this plug-in or its chunk is cut short.
    juce::MemoryBlock chunkOf (const void* data, size_t size);

    // The program file of record n of a bank's records: its first 23 name bytes
    // as they stand in the name field, the record in an arrangement chunk.
    // Empty when the records hold no record n.
    juce::MemoryBlock fromRecord (const juce::MemoryBlock& records, int n);

    // Copies the record of a program file (or of any data holding a whole
    // arrangement chunk that starts within its first 300 bytes) over record n.
    // False, with the records untouched, when there is no such chunk or no record n.
    bool readIntoRecord (const juce::MemoryBlock& data, juce::MemoryBlock& records, int n);

    // The same from a file and to a file (written beside and moved over the
    // old one), each telling why not where it could not.
    FileLoaded readFileIntoRecord (const juce::File& file, juce::MemoryBlock& records, int n);
    FileWritten writeRecordFile (const juce::File& file, const juce::MemoryBlock& records, int n);
}
