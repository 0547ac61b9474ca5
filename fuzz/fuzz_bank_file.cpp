// The bank reader over any file content, into a processor: the bank stays 64
// records, taken whole from the file or not at all.
#include "FuzzSupport.h"
#include "arrangements/FxbFile.h"
#include "arrangements/ProcessorBankFile.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    prepareFuzzingEnvironment();
    static VelmarAudioProcessor processor;

    const auto file = blockOf (data, size);
    const auto chunk = FxbFile::bankChunkOf (file);

    if (! chunk.isEmpty() && (chunk.getSize() != 19225 || memcmp (chunk.getData(), "ZT6_Plugin_Bank", 15) != 0))
        __builtin_trap();

    juce::MemoryBlock before;
    processor.getStateInformation (before);

    const bool loaded = ProcessorBankFile::load (processor, file);

    juce::MemoryBlock after;
    processor.getStateInformation (after);

    if (loaded != ! chunk.isEmpty() || after.getSize() != 19225)
        __builtin_trap();

    if (loaded ? memcmp (after.getData(), chunk.getData(), 15) != 0
                     || memcmp (after.begin() + 25, chunk.begin() + 25, 19200) != 0
               : after != before)
        __builtin_trap();

    return 0;
}
