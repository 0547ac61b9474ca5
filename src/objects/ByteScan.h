#pragma once

// How the bank slot index looks for a byte in an image: every method hands
// over the same places (see ByteScanPlaces.h), only their speed differs.
namespace ByteScan
{
    enum class Method { portable, avx2 };

    // Whether this machine runs the method (the portable one always).
    bool isAvailable (Method method) noexcept;

    // The fastest method this machine runs.
    Method fastest() noexcept;
}
