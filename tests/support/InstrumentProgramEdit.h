#pragma once

#include <juce_core/juce_core.h>

// The instrument's program in edit as it takes a change of one virtual
// parameter table entry: field 1 the entry's value (byte 2 of the entry), field
// 2 the controller assigned to it (byte 3). The program is the object's data
// without its 20-character name: 40 the layer count n, then from 230 the n
// layers of 318 bytes (32 layers end at 10405), the control labels (count in
// the low byte of the section's second word, each label 8 bytes and the name
// length its last byte says), then the table (the entry count in its second
// word, entries of 4 bytes from its fifth byte). An entry the table lacks, or a
// byte past the data, changes nothing; says whether the byte was written.
bool changeVirtualEntry (juce::MemoryBlock& programData, int entry, int field, int value);
