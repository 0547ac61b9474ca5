#include "core/BuiltInPresets.h"
#include "core/ArrangementRecord.h"
#include "core/StateChunks.h"
#include "arrangements/FxpFile.h"
#include "BinaryData.h"

namespace
{
    juce::MemoryBlock buildDefaultArrangementBank()
    {
        struct Image { const char* data; int size; };

        const Image builtInPresetImages[] =
        {
            { BinaryData::edm_fxp,    BinaryData::edm_fxpSize },
            { BinaryData::hiphop_fxp, BinaryData::hiphop_fxpSize },
            { BinaryData::rock_fxp,   BinaryData::rock_fxpSize },
        };

        juce::MemoryBlock bank;

        for (auto& image : builtInPresetImages)
        {
            auto chunk = FxpFile::chunkOf (image.data, (size_t) image.size);
            chunk.setSize (ArrangementChunk::size, true);
            bank.append (static_cast<const char*> (chunk.getData()) + ArrangementChunk::recordOffset,
                         ArrangementRecord::size);
        }

        jassert (BinaryData::empty_arrangement_recSize == ArrangementRecord::size);

        while (bank.getSize() < (size_t) ArrangementRecord::bankBytes)
            bank.append (BinaryData::empty_arrangement_rec, ArrangementRecord::size);

        return bank;
    }
}

// Made of built-in data only, so the process makes it once (the language's
// one-time initialisation guards two instances built at once) and every
// instance starts from a copy.
juce::MemoryBlock defaultArrangementBank()
{
    static const juce::MemoryBlock bank = buildDefaultArrangementBank();
    return bank;
}
