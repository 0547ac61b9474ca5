#pragma once

#include <array>
#include <vector>
#include <juce_core/juce_core.h>

#include "objects/ObjectBytes.h"

class MidiCntrState;

// What the virtual parameter table page shows of a channel's program: one row
// per entry of the program's virtual parameter table, in seven columns (id,
// parameter name, sub-system, controller name, controller number, entry value
// and an empty last column).

constexpr int vptColumnCount = 7;

// The sub-systems a virtual parameter belongs to, by number.
constexpr const char* vptSubSystemNames[] =
{
    "Global", "Synth", "Aux 1", "Aux 2", "Prg Insert",
    "Layer Insert 1", "Layer Insert 2", "Layer Insert 3", "Layer Insert 4",
    "Layer Insert 5", "Layer Insert 6", "Layer Insert 7", "Layer Insert 8"
};

// The instrument's name of the control that sends a controller: "NONE" below
// 0, "Description" for 128, "CC# n" above it, "CONTROLLER #n" for a number the
// instrument has no control for.
juce::String vptControllerName (int controller);

// From a program image: entryCount, the table's signed entry count when the
// table holds four entries or more, else 0; recordCount, the signed label
// count when the control label section spans 20 bytes or more, else 0.
struct VptCounts
{
    int entryCount = 0, recordCount = 0;
};

VptCounts vptCountsOf (ObjectBytes programImage);

// The counts of the program in a channel's edit buffer; zeros for a channel
// without one.
VptCounts vptCountsOfChannel (MidiCntrState& controller, int channel);

// The text of one cell of the channel's table: empty for a row outside the
// entries and for a column outside 0..5.
juce::String getCellText (MidiCntrState* controller, int channel, int row, int column);

// The counts and the texts of `count` rows from `firstRow` on, read in one hold
// of the edit buffer's lock, so that all of them come from one program even
// while another thread replaces it.
struct VptRows
{
    VptCounts counts;
    std::vector<std::array<juce::String, vptColumnCount>> texts;
};

VptRows readVptRows (MidiCntrState& controller, int channel, int firstRow, int count);
