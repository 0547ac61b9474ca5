#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// A table of arrangements, one a line:
//   key | record name | programs of channels 1..16 | record bytes 56..66
// Lines starting with '#' and blank lines are skipped; bytes 67..299 of each
// record are zeros.
struct TableArrangement
{
    juce::String key;
    juce::String name;
    juce::MemoryBlock record;   // the 300-byte arrangement record
};

// The table's arrangements in order; on a malformed line, prints it and gives false.
bool readArrangementTable (const juce::File& source, std::vector<TableArrangement>& arrangements);
