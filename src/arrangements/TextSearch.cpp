/*
 * Scans the data for the text's low bytes, trying each start offset in turn.
 */
#include "arrangements/TextSearch.h"

int findText (const juce::String& text, const juce::MemoryBlock& data, int limit)
{
    std::vector<juce::uint8> needle;

    for (auto c = text.getCharPointer(); ! c.isEmpty();)
        needle.push_back ((juce::uint8) (c.getAndAdvance() & 0xFF));

    if (needle.size() < 2 || needle.size() > data.getSize())
        return -1;

    const auto* bytes = static_cast<const juce::uint8*> (data.getData());
    const auto lastStart = data.getSize() - needle.size();
    // A limit of 3 tries offsets 0, 1 and 2, and never one past lastStart; a limit of 0 or below
    // still tries offset 0.
    const auto starts = (size_t) juce::jmax (1, limit);

    for (size_t j = 0; j < starts && j <= lastStart; ++j)
        if (std::equal (needle.begin(), needle.end(), bytes + j))
            return (int) j;

    return -1;
}
