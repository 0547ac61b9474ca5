#pragma once

#include "objects/ByteScan.h"

#include <cstdint>
#include <cstring>
#include <juce_core/juce_core.h>

#if (defined (__x86_64__) || defined (_M_X64)) && (defined (__GNUC__) || defined (__clang__))
 #define ZT6_BYTE_SCAN_AVX2 1
 #include <immintrin.h>
#else
 #define ZT6_BYTE_SCAN_AVX2 0
#endif

// Hands over the places of one byte value in a range, in increasing order.
// Each call of onPlace answers where the scan goes on (the place behind it, or
// further on to pass over bytes it has read itself; the range's end stops it).
//
// A search that stops at many places pays memchr's start-up and a mispredicted
// branch at each of them: the vector scan tests 128 aligned bytes at once and
// goes on inside the block it stands in. The portable scan runs on memchr and
// is what every other machine uses; both hand over the same places.
namespace ByteScan
{
    template <typename OnPlace>
    void forEachPlacePortable (const juce::uint8* at, const juce::uint8* end, juce::uint8 value, OnPlace&& onPlace)
    {
        while (at < end)
        {
            at = static_cast<const juce::uint8*> (std::memchr (at, value, (size_t) (end - at)));

            if (at == nullptr)
                return;

            at = onPlace (at);
        }
    }

#if ZT6_BYTE_SCAN_AVX2
    namespace avx2
    {
        __attribute__ ((target ("avx2"))) inline __m256i equalBytes (const juce::uint8* alignedBytes, __m256i wanted)
        {
            return _mm256_cmpeq_epi8 (_mm256_load_si256 (reinterpret_cast<const __m256i*> (alignedBytes)), wanted);
        }

        // A 64-byte line's places as bits, its first byte lowest.
        __attribute__ ((target ("avx2"))) inline std::uint64_t lineBits (__m256i low, __m256i high)
        {
            return (std::uint64_t) (std::uint32_t) _mm256_movemask_epi8 (low)
                 | (std::uint64_t) (std::uint32_t) _mm256_movemask_epi8 (high) << 32;
        }

        __attribute__ ((target ("avx2"))) inline bool anyOf (__m256i a, __m256i b, __m256i c, __m256i d)
        {
            const auto any = _mm256_or_si256 (_mm256_or_si256 (a, b), _mm256_or_si256 (c, d));
            return ! _mm256_testz_si256 (any, any);
        }
    }

    // Hands over a place unless it lies in front of `next` (handed over or
    // passed over already); true once onPlace reached the end.
    template <typename OnPlace>
    inline bool handOverPlace (const juce::uint8* place, const juce::uint8*& next, const juce::uint8* end, OnPlace& onPlace)
    {
        if (place < next)
            return false;

        next = onPlace (place);
        return next >= end;
    }

    // Hands over a line's places in order; true once onPlace reached the end.
    template <typename OnPlace>
    __attribute__ ((target ("avx2")))
    inline bool handOverLine (std::uint64_t bits, const juce::uint8* line, const juce::uint8*& next,
                              const juce::uint8* end, OnPlace& onPlace)
    {
        for (; bits != 0; bits &= bits - 1)
            if (handOverPlace (line + __builtin_ctzll (bits), next, end, onPlace))
                return true;

        return false;
    }

    template <typename OnPlace>
    __attribute__ ((target ("avx2")))
    void forEachPlaceAvx2 (const juce::uint8* next, const juce::uint8* end, juce::uint8 value, OnPlace&& onPlace)
    {
        constexpr std::uintptr_t lineSize = 64;
        constexpr std::ptrdiff_t blockSize = 128;
        constexpr std::ptrdiff_t prefetchDistance = 2048;

        // Byte by byte up to a cache line's start, so that the blocks' loads are aligned.
        auto* block = next;

        for (; block < end && (reinterpret_cast<std::uintptr_t> (block) & (lineSize - 1)) != 0; ++block)
            if (*block == value && handOverPlace (block, next, end, onPlace))
                return;

        const auto wanted = _mm256_set1_epi8 ((char) value);

        for (; end - block >= blockSize; block += blockSize)
        {
            // An image is mostly searched just after its file was read, its lines
            // in the outer caches, and a search that stops every few blocks
            // leaves the machine's own prefetching behind: the lines 2 KB on are
            // asked for while this block is searched.
            const auto* ahead = block + juce::jmin (prefetchDistance, end - blockSize - block);
            _mm_prefetch (reinterpret_cast<const char*> (ahead), _MM_HINT_T0);
            _mm_prefetch (reinterpret_cast<const char*> (ahead + lineSize), _MM_HINT_T0);

            const auto m0 = avx2::equalBytes (block, wanted), m1 = avx2::equalBytes (block + 32, wanted);
            const auto m2 = avx2::equalBytes (block + 64, wanted), m3 = avx2::equalBytes (block + 96, wanted);

            if (! avx2::anyOf (m0, m1, m2, m3))
                continue;

            const auto firstLine = avx2::lineBits (m0, m1), secondLine = avx2::lineBits (m2, m3);

            if (handOverLine (firstLine, block, next, end, onPlace) || handOverLine (secondLine, block + lineSize, next, end, onPlace))
                return;
        }

        // The last bytes, short of a block, one by one.
        for (; block < end; ++block)
            if (*block == value && handOverPlace (block, next, end, onPlace))
                return;
    }
#endif

    template <typename OnPlace>
    void forEachPlace (Method method, const juce::uint8* begin, const juce::uint8* end, juce::uint8 value, OnPlace&& onPlace)
    {
#if ZT6_BYTE_SCAN_AVX2
        if (method == Method::avx2)
            return forEachPlaceAvx2 (begin, end, value, onPlace);
#endif
        juce::ignoreUnused (method);
        forEachPlacePortable (begin, end, value, onPlace);
    }
}
