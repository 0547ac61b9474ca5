/*
 * Copies the framework's 32-byte SHA-256 of a byte range into a fixed-size Digest array.
 */
#include "core/Sha256.h"

#include <algorithm>

#include <juce_cryptography/juce_cryptography.h>

Sha256::Digest Sha256::of (const void* bytes, std::size_t size)
{
    const auto raw = juce::SHA256 (bytes, size).getRawData();
    Digest digest;
    std::copy_n (static_cast<const std::uint8_t*> (raw.getData()), digest.size(), digest.begin());
    return digest;
}
