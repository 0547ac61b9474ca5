/*
 * Locates the control label section and the virtual parameter table inside a program object. The
 * layer count gives the label section's offset, the labels' own name lengths give its size, and
 * the table follows it directly.
 */
#include "objects/ProgramObject.h"

namespace ProgramObject
{
    int labelSectionOffset (Bytes object) noexcept
    {
        if (object.size <= layerCount)
            return headerSize;

        // Read as signed. Three layers give 250 + 3 x 318 = 1204; 32 layers use 10425, not 250 +
        // 32 x 318 = 10426.
        const int layers = (juce::int8) object.at (layerCount);

        return layers == fullLayerCount ? fullLayerLabelOffset
                                        : headerSize + layerSize * layers;
    }

    // Offsets read the label count and each name length from their low byte.
    int labelSectionSize (Bytes object, juce::int64 position) noexcept
    {
        const int labelCount = object.at (position + 3);
        int size = labelHeaderSize;

        for (int i = 0; i < labelCount; ++i)
            size += labelFixedSize + object.at (position + size + labelFixedSize - 1);

        return size;
    }

    int virtualTableOffset (Bytes object) noexcept
    {
        const int labelSection = labelSectionOffset (object);
        return labelSection + labelSectionSize (object, labelSection);
    }

    int virtualTableSize (Bytes object) noexcept
    {
        const int table = virtualTableOffset (object);
        // The entry count is the word at bytes 2..3 of the table's head; 10 entries give 44 bytes.
        return labelHeaderSize + entrySize * object.be16 (table + 2);
    }
}
