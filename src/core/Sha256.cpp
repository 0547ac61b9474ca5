#include "core/Sha256.h"

namespace
{
    constexpr std::uint32_t roundConstants[64] {
        0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
        0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
        0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
        0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
        0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
        0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
        0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
        0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
    };

    constexpr std::size_t blockSize = 64;

    constexpr std::uint32_t rotatedRight (std::uint32_t word, int bits) noexcept
    {
        return (word >> bits) | (word << (32 - bits));
    }

    void compress (std::uint32_t (&state)[8], const std::uint8_t* block) noexcept
    {
        std::uint32_t schedule[64];

        for (int i = 0; i < 16; ++i)
            schedule[i] = (std::uint32_t) block[4 * i] << 24 | (std::uint32_t) block[4 * i + 1] << 16
                        | (std::uint32_t) block[4 * i + 2] << 8 | (std::uint32_t) block[4 * i + 3];

        for (int i = 16; i < 64; ++i)
        {
            const auto s0 = rotatedRight (schedule[i - 15], 7) ^ rotatedRight (schedule[i - 15], 18) ^ (schedule[i - 15] >> 3);
            const auto s1 = rotatedRight (schedule[i - 2], 17) ^ rotatedRight (schedule[i - 2], 19) ^ (schedule[i - 2] >> 10);
            schedule[i] = schedule[i - 16] + s0 + schedule[i - 7] + s1;
        }

        auto a = state[0], b = state[1], c = state[2], d = state[3], e = state[4], f = state[5], g = state[6], h = state[7];

        for (int i = 0; i < 64; ++i)
        {
            const auto t1 = h + (rotatedRight (e, 6) ^ rotatedRight (e, 11) ^ rotatedRight (e, 25)) + ((e & f) ^ (~e & g))
                          + roundConstants[i] + schedule[i];
            const auto t2 = (rotatedRight (a, 2) ^ rotatedRight (a, 13) ^ rotatedRight (a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            h = g; g = f; f = e; e = d + t1; d = c; c = b; b = a; a = t1 + t2;
        }

        state[0] += a; state[1] += b; state[2] += c; state[3] += d;
        state[4] += e; state[5] += f; state[6] += g; state[7] += h;
    }
}

// The message is followed by one 1 bit, zeros, and its length in bits as 64
// bits, big-endian, so that the whole fills the last block or two.
Sha256::Digest Sha256::of (const void* bytes, std::size_t size) noexcept
{
    std::uint32_t state[8] { 0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19 };
    const auto* message = static_cast<const std::uint8_t*> (bytes);
    std::size_t done = 0;

    for (; size - done >= blockSize; done += blockSize)
        compress (state, message + done);

    std::uint8_t last[2 * blockSize] {};
    const auto left = size - done;

    for (std::size_t i = 0; i < left; ++i)
        last[i] = message[done + i];

    last[left] = 0x80;
    const std::size_t lastSize = left + 1 + 8 <= blockSize ? blockSize : 2 * blockSize;
    const auto bits = (std::uint64_t) size * 8;

    for (int i = 0; i < 8; ++i)
        last[lastSize - 1 - (std::size_t) i] = (std::uint8_t) (bits >> (8 * i));

    for (std::size_t at = 0; at < lastSize; at += blockSize)
        compress (state, last + at);

    Digest digest;

    for (std::size_t i = 0; i < digest.size(); ++i)
        digest[i] = (std::uint8_t) (state[i / 4] >> (24 - 8 * (i % 4)));

    return digest;
}
