#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// SHA-256 as FIPS 180-4 defines it (the framework's): the same digest for the
// same bytes on every machine, in every process and every version.
namespace Sha256
{
    using Digest = std::array<std::uint8_t, 32>;

    Digest of (const void* bytes, std::size_t size);
}
