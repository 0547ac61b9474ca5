#pragma once

#include <array>
#include <juce_core/juce_core.h>

class BankStore;

// One object dump of a program: which part of the object the data is, the
// dump's mode byte, and the data before packing.
struct ProgramDump
{
    int part = 0;
    int mode = 0;
    juce::MemoryBlock data;
};

// A program of the bank as the instrument takes it in three object dumps, in
// the order they are sent: its control labels (part 4), its virtual parameter
// table (part 5), both behind a length header, and its header fields with its
// name (part 0). A slot without a program gives three dumps without data.
namespace ProgramDumps
{
    constexpr int labelPart = 4, tablePart = 5, headerPart = 0;
    constexpr int sectionMode = 3, headerMode = 1;

    // Part 0: object bytes 25..157, then the 20 name bytes.
    constexpr int headerFieldsStart = 25, headerFieldsCount = 133;
    constexpr int headerDumpSize = headerFieldsCount + 20;

    constexpr int lengthHeaderSize = 4;

    std::array<ProgramDump, 3> ofSlot (const BankStore& programs, int slot);

    // The number of data bytes, 32-bit big-endian, then the data. Sections
    // can pass 65535 bytes, so the length takes all four bytes.
    juce::MemoryBlock withLengthHeader (const juce::MemoryBlock& data);
}
