#pragma once

#include <functional>
#include <juce_gui_basics/juce_gui_basics.h>

#include "core/ArrangementRecord.h"
#include "parameters/ParamFixedColumn.h"
#include "parameters/ParamValueColumn.h"

// The 64 arrangement records: the host's programs, the plug-in's saved state
// and the content of the bank file.
class PlugBank : public juce::Component
{
public:
    // The records back to back, record k at byte 300 × k.
    juce::MemoryBlock records;

    // The record last applied, or the base of the last record built.
    juce::MemoryBlock workRecord;

    bool holdsRecord (int n) const noexcept;

    // The range of every row and what a fresh instance holds there. A field
    // whose value its row cannot take (the built-in arrangements hold FX chain
    // 0, the empty one 0x7F00 as well, a bank from elsewhere may hold
    // anything) sets the row as a fresh instance has it: so an arrangement
    // applies alike whatever came before it, and no row leaves its range. The
    // record itself stays as it is. Until they are given, values are read as
    // they are stored.
    void takeRowsWithin (ParamFixedColumn lowest, ParamFixedColumn highest, const juce::Array<int>& fresh);

    // Writes a name (cut or blank-padded to 24 characters) into record n.
    void setName (int n, const juce::String& name);

    // The 24 characters of record n's name, trailing blanks kept, a zero byte
    // read as a blank; empty outside the bank.
    juce::String getName (int n) const;

    // A record of the live row values under a name, based on the working copy.
    void buildRecord (juce::MemoryBlock& out, const ParamValueColumn& values, const juce::String& name, int n);

    // Stores a record's values into the rows; sends and tells nobody.
    void applyRecord (const juce::MemoryBlock& record, ParamValueColumn& values);

    // The same into a plain array (set or append): the 16 programs land at 0..15
    // and rows 2304..2311 at 16..23 when the array starts empty.
    void applyRecord (const juce::MemoryBlock& record, juce::Array<int>& values);

    // Whether record n plays: the channels play its programs (what they play,
    // not what their Program rows hold, which a host may write back without
    // choosing a program), and the rows hold the rest of what applying it set
    // there, as it plays.
    bool recordPlays (int n, const ParamValueColumn& values, const juce::Array<int>& channelPrograms) const;

    // The first record but `except` that sets the same when applied as an
    // earlier one, whatever their names; -1 when there is none.
    int firstRecordAlikeAnEarlierOne (int except) const;

private:
    void applyRecord (const juce::MemoryBlock& record, const std::function<void (int row, int value)>& store);

    // Each row a record sets, with the value it sets there.
    void forEachValue (const juce::uint8* record, const std::function<void (int row, int value)>& visit) const;
    int valueSet (int row, int stored) const;

    ParamFixedColumn rowLowest, rowHighest;
    juce::Array<int> rowFresh;
};
