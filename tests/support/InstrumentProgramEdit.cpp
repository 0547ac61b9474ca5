/*
 * Finds one entry of the program's virtual parameter table by stepping past the layers and the
 * control labels, then writes a single byte of that entry.
 */
#include "support/InstrumentProgramEdit.h"

namespace
{
    constexpr int layerCountAt = 40, firstLayerAt = 230, layerSize = 318;
    constexpr int fullLayers = 32, labelsAfterFullLayers = 10405;
    constexpr int sectionHead = 4, labelHead = 8, entrySize = 4;

    struct Reader
    {
        const juce::MemoryBlock& data;

        // Reads before the start or past the end come back as 0, so a short program yields offsets
        // that fail the final bounds check.
        int at (juce::int64 i) const { return i >= 0 && i < (juce::int64) data.getSize() ? (juce::uint8) data[(size_t) i] : 0; }
    };
}

bool changeVirtualEntry (juce::MemoryBlock& programData, int entry, int field, int value)
{
    const Reader bytes { programData };
    const int layers = (juce::int8) bytes.at (layerCountAt);
    // With 32 layers the labels start at the fixed 10405, not at 230 + 318 * 32 = 10406.
    juce::int64 labels = layers == fullLayers ? labelsAfterFullLayers : firstLayerAt + layerSize * layers;

    juce::int64 table = labels + sectionHead;

    // Each label is skipped as its 8-byte head plus the name length in the head's last byte; a
    // length of 5 moves on by 13.
    for (int label = bytes.at (labels + 3); --label >= 0;)
        table += labelHead + bytes.at (table + labelHead - 1);

    const int entries = bytes.at (table + 2) << 8 | bytes.at (table + 3);
    // Entry 2, field 2 lands at table + 4 + 8 + 3 = table + 15.
    const auto byte = table + sectionHead + (juce::int64) entrySize * entry + (field == 1 ? 2 : 3);

    if (entry < 0 || entry >= entries || (field != 1 && field != 2) || byte >= (juce::int64) programData.getSize())
        return false;

    programData[(size_t) byte] = (char) value;
    return true;
}
