/*
 * Moves the bank between a processor and bank files. The processor's state is taken as the bank
 * chunk, which FxbFile wraps for writing or unwraps when reading. A chunk read back is handed to
 * the processor through setStateInformation.
 */
#include "arrangements/ProcessorBankFile.h"
#include "arrangements/FxbFile.h"

namespace
{
    juce::MemoryBlock bankChunkOf (VelmarAudioProcessor& processor)
    {
        juce::MemoryBlock chunk;
        processor.getStateInformation (chunk);
        return chunk;
    }

    bool take (VelmarAudioProcessor& processor, const juce::MemoryBlock& chunk)
    {
        // An empty chunk is never handed to the processor; the load counts as failed, and the
        // state stays as it was.
        if (chunk.isEmpty())
            return false;

        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        return true;
    }
}

juce::MemoryBlock ProcessorBankFile::bytesOf (VelmarAudioProcessor& processor)
{
    return FxbFile::fromBankChunk (bankChunkOf (processor));
}

bool ProcessorBankFile::load (VelmarAudioProcessor& processor, const juce::MemoryBlock& fileBytes)
{
    return take (processor, FxbFile::bankChunkOf (fileBytes));
}

FileWritten ProcessorBankFile::save (VelmarAudioProcessor& processor, const juce::File& file)
{
    return FxbFile::writeBankChunk (file, bankChunkOf (processor));
}

FileLoaded ProcessorBankFile::load (VelmarAudioProcessor& processor, const juce::File& file)
{
    juce::MemoryBlock chunk;
    const auto problem = FxbFile::readBankChunk (file, chunk);
    // Whether the chunk was taken and the read problem are reported together, so a caller can tell
    // a read error from a file that held no chunk.
    return { take (processor, chunk), problem };
}
