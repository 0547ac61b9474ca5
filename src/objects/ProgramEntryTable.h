#pragma once

#include <juce_core/juce_core.h>

// The names that a program or FX chain gives to the controllers it answers to,
// in three parallel columns.
struct ControlLabelList
{
    ControlLabelList();

    juce::Array<int> ids;        // label ids: controller 0..127, 128 the description
    juce::Array<int> values;     // -1 = none
    juce::StringArray names;
};

// A channel's labels (its program's and its three FX chains') and its program's
// virtual parameter table in columns. Each count says how many rows from row 0
// on are valid; every column starts with 39 rows.
struct ProgramEntryTable
{
    static constexpr int initialRows = 39;

    ProgramEntryTable();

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
    juce::Array<int> vptIds;
    juce::Array<int> vptControllers;
    juce::Array<int> vptSubSystems;
    juce::Array<int> vptValues;
};
