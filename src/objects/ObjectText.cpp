#include "objects/ObjectText.h"
#include "objects/ObjectBytes.h"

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

    juce::String text;

    const auto first = juce::jmax ((juce::int64) 0, start);
    const auto last = juce::jmin (bytes.size, start + count);

    for (auto i = first; i < last; ++i)
    {
        const auto byte = bytes.at (i);

        if (byte >= 1 && byte <= 127)
            text << (char) byte;
    }

    return text;
}
