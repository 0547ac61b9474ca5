// The ports file reader, over any bytes the file might hold.
#include <cstddef>
#include <cstdint>

#include "core/PortsFile.h"

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    juce::StringArray names { "NONE", "NONE", "NONE" };
    loadPortNames (data, size, names);

    // Names read are written back as a file that reads the same (a file that
    // begins with its input mark loads nothing, so an empty input name does not count).
    if (names[0].isNotEmpty())
    {
        const auto rewritten = portsFileBytes (names);
        juce::StringArray reread { "NONE", "NONE", "NONE" };
        loadPortNames (rewritten.getData(), rewritten.getSize(), reread);

        if (reread[0] != names[0] || reread[1] != names[1])
            __builtin_trap();
    }

    return 0;
}
