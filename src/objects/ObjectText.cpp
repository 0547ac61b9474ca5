#include "objects/ObjectText.h"

#include <string>

namespace
{
    constexpr int firstTextByte = 15;
}

juce::String ObjectText::fromBytes (const juce::MemoryBlock& block, int position, int count)
{
    if (count <= 0)
        return {};

    const auto bytes = ObjectBytes::of (block);
    auto start = (juce::int64) position;

    if (bytes.signedAt (start) < firstTextByte)
        ++start;

    return printable (bytes, start, count);
}

juce::String ObjectText::printable (ObjectBytes bytes, juce::int64 position, int count)
{
    const auto first = juce::jmax ((juce::int64) 0, position);
    const auto last = juce::jmin (bytes.size, position + count);

    // Gathered first and made a String once: appending to a String a byte at
    // a time reallocates it at nearly every byte.
    std::string ascii;
    ascii.reserve ((size_t) juce::jmax ((juce::int64) 0, last - first));

    for (auto i = first; i < last; ++i)
        if (const auto byte = bytes.at (i); byte >= 1 && byte <= 127)
            ascii.push_back ((char) byte);

    return juce::String::fromUTF8 (ascii.data(), (int) ascii.size());
}
