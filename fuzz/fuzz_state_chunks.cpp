// The two state chunks a host hands back to the plug-in.
#include "FuzzSupport.h"
#include "core/VelmarAudioProcessor.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    prepareFuzzingEnvironment();
    static VelmarAudioProcessor processor;

    // Both markers are prefixed in turn so that most inputs reach the record readers.
    for (const char* marker : { "", "ZT6_Plugin_Bank", "ZT6PluginSettings" })
    {
        juce::MemoryBlock chunk (marker, strlen (marker));
        chunk.append (data, size);
        processor.setStateInformation (chunk.getData(), (int) chunk.getSize());
        processor.setCurrentProgramStateInformation (chunk.getData(), (int) chunk.getSize());
    }

    juce::MemoryBlock state;
    processor.getStateInformation (state);
    if (state.getSize() != 19225)
        abort();

    for (int n = 0; n < 64; ++n)
        (void) processor.getProgramName (n);

    return 0;
}
