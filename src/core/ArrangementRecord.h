#pragma once

#include <cstddef>

// One arrangement: a 24-character name, the program of each of the 16 channels
// and the global rows, as a 300-byte big-endian record.
namespace ArrangementRecord
{
    constexpr int size           = 300;
    constexpr int nameLength     = 24;
    constexpr int firstProgram   = 24;   // channel c (1..16) at 24 + 2 × (c − 1)
    constexpr int channelCount   = 16;
    constexpr int recordsInBank  = 64;
    constexpr int bankBytes      = size * recordsInBank;   // 19200

    // Whether records back to back in a buffer of that many bytes include record n.
    constexpr bool holdsRecord (size_t bufferBytes, int n) noexcept
    {
        return n >= 0 && (size_t) (n + 1) * size <= bufferBytes;
    }
}
