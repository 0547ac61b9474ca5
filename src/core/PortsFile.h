#pragma once

#include <juce_core/juce_core.h>

#include "core/PluginFolder.h"

// "zt6ports.dat" in the plug-in's folder: the input name, 0x0F, the output
// name, 0x10, a third name, 0x11. No header, no lengths.
juce::File getPortsFilePath (const juce::File& folder = pluginFolder());

// A ports file larger than this is not one the plug-in wrote; it is ignored.
constexpr juce::int64 largestPortsFile = 64 * 1024;

// The file's bytes for a list of port names; a missing entry is written empty.
juce::MemoryBlock portsFileBytes (const juce::StringArray& names);

// Loads the input and output names of a ports file's bytes into names[0] and
// names[1] (appending an entry the list lacks). The input name ends at the
// last 0x0F, the output name at the last 0x10 after it; without both marks
// after the first byte nothing is loaded, and when the last 0x10 comes before
// the last 0x0F the output name is left as it was. The third name is never
// read back.
void loadPortNames (const void* data, size_t size, juce::StringArray& names);
