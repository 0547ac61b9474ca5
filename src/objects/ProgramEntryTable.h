#pragma once

#include <juce_core/juce_core.h>

#include "objects/EntryColumn.h"

// Every column of an entry table starts with 39 rows, all of them in place.
constexpr int entryTableInitialRows = 39;

template <typename Value>
using EntryTableColumn = EntryColumn<Value, entryTableInitialRows>;

// The names that a program or FX chain gives to the controllers it answers to,
// in three parallel columns.
struct ControlLabelList
{
    // Every column and row of the other list, copied into the rows this one has.
    void copyRowsOf (const ControlLabelList& other);

    EntryTableColumn<int> ids { entryTableInitialRows };             // label ids: controller 0..127, 128 the description
    EntryTableColumn<int> values { entryTableInitialRows };          // -1 = none
    EntryTableColumn<juce::String> names { entryTableInitialRows };
};

// A channel's labels (its program's and its three FX chains') and its program's
// virtual parameter table in columns. Each count says how many rows from row 0
// on are valid.
struct ProgramEntryTable
{
    // Every column, row and count of the other table, copied into the rows
    // this one has: nothing is allocated when the columns are as long as the other's.
    void copyRowsOf (const ProgramEntryTable& other);

    ControlLabelList auxOneLabels;
    ControlLabelList auxTwoLabels;
    ControlLabelList insertLabels;
    ControlLabelList programLabels;
    int auxOneCount = 0;
    int auxTwoCount = 0;
    int insertCount = 0;
    int programCount = 0;

    int vptCount = 0;
    EntryTableColumn<int> vptIds { entryTableInitialRows };
    EntryTableColumn<int> vptControllers { entryTableInitialRows };
    EntryTableColumn<int> vptSubSystems { entryTableInitialRows };
    EntryTableColumn<int> vptValues { entryTableInitialRows };
};
