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

    if (last <= first)
        return {};

    // Gathered first and made a String once: appending to a String a byte at
    // a time reallocates it at nearly every byte. Names and labels fit on the
    // stack; a longer run takes the heap.
    char onStack[256];
    std::string onHeap;
    auto* gathered = onStack;

    if (last - first > (juce::int64) sizeof (onStack))
    {
        onHeap.resize ((size_t) (last - first));
        gathered = onHeap.data();
    }

    int kept = 0;

    for (auto* byte = bytes.data + first; byte != bytes.data + last; ++byte)
        if (*byte >= 1 && *byte <= 127)
            gathered[kept++] = (char) *byte;

    return juce::String::fromUTF8 (gathered, kept);
}
