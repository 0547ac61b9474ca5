#include "objects/ProgramObject.h"

namespace ProgramObject
{
    int labelSectionOffset (Bytes object) noexcept
    {
        if (object.size <= layerCount)
            return headerSize;

        const int layers = (juce::int8) object.at (layerCount);

        return layers == fullLayerCount ? fullLayerLabelOffset
                                        : headerSize + layerSize * layers;
    }

    // Offsets read the label count and each name length from their low byte.
    int virtualTableOffset (Bytes object) noexcept
    {
        const int labelSection = labelSectionOffset (object);
        const int labelCount = object.at (labelSection + 3);
        int position = labelSection + labelHeaderSize;

        for (int i = 0; i < labelCount; ++i)
            position += labelFixedSize + object.at (position + labelFixedSize - 1);

        return position;
    }

    int virtualTableSize (Bytes object) noexcept
    {
        const int table = virtualTableOffset (object);
        return labelHeaderSize + entrySize * (object.at (table + 2) * 256 + object.at (table + 3));
    }
}
