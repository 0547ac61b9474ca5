#include "objects/ObjectText.h"

namespace
{
    constexpr int firstTextByte = 15;

    juce::uint8 byteOf (const juce::MemoryBlock& block, juce::int64 position) noexcept
    {
        return (position >= 0 && (size_t) position < block.getSize())
                   ? static_cast<const juce::uint8*> (block.getData())[position] : 0;
    }
}

juce::String ObjectText::fromBytes (const juce::MemoryBlock& block, int position, int count)
{
    if (count <= 0)
        return {};

    auto start = (juce::int64) position;

    if ((juce::int8) byteOf (block, start) < firstTextByte)
        ++start;

    juce::String text;

    const auto first = juce::jmax ((juce::int64) 0, start);
    const auto last = juce::jmin ((juce::int64) block.getSize(), start + count);

    for (auto i = first; i < last; ++i)
    {
        const auto byte = byteOf (block, i);

        if (byte >= 1 && byte <= 127)
            text << (char) byte;
    }

    return text;
}
