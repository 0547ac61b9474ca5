/*
 * Reads and writes the fixed-size arrangement records packed in records: a name, two bytes of
 * program per channel, and the global fields of globalFields. Every stored value read goes through
 * valueSet, which swaps a value outside its row's range for the row's fresh value. forEachValue
 * sets the order in which values come out, programs by channel and then the global table, and
 * applyRecord and firstRecordAlikeAnEarlierOne both rely on it. buildRecord and applyRecord share
 * workRecord, so the record applied last is the base of the next one built.
 */
#include "core/PlugBank.h"

#include <algorithm>
#include <vector>

#include "core/CharacterCode.h"
#include "parameters/ParamTypes.h"

namespace
{
    // Where each global row lives in a record, and how wide it is.
    struct GlobalField { int row, offset, width; };

    // Offsets are bytes into one record, and width-2 fields are stored high byte first. This order
    // is also the order in which global rows follow the programs.
    constexpr GlobalField globalFields[] =
    {
        { ParamRowNumber::rfuMulti,     56, 2 },
        { ParamRowNumber::playingMode,  58, 1 },
        { ParamRowNumber::aux1Override, 59, 2 },
        { ParamRowNumber::aux1OvrOnOff, 61, 1 },
        { ParamRowNumber::aux1OvrMod,   62, 1 },
        { ParamRowNumber::aux2Override, 63, 2 },
        { ParamRowNumber::aux2OvrOnOff, 65, 1 },
        { ParamRowNumber::aux2OvrMod,   66, 1 },
    };

    int programRow (int channelIndex) { return ParamRowNumber::strip (channelIndex, ParamRowNumber::program); }
    // Channel 3's program starts at firstProgram + 6.
    int programOffset (int channelIndex) { return ArrangementRecord::firstProgram + 2 * channelIndex; }

    void writeName (juce::uint8* record, const juce::String& name)
    {
        writeBlankPaddedName (record, ArrangementRecord::nameLength, name);
    }

    // Width 2 writes the high byte and then the low byte, so 300 gives 1 and 44. Bits above 16 are
    // dropped.
    void writeField (juce::uint8* record, int offset, int width, int value)
    {
        if (width == 2)
            record[offset++] = (juce::uint8) ((value / 256) & 0xFF);

        record[offset] = (juce::uint8) (value & 0xFF);
    }

    int readField (const juce::uint8* record, int offset, int width)
    {
        // Inverse of writeField: bytes 1 and 44 read back as 300.
        return width == 2 ? (record[offset] << 8) | record[offset + 1] : record[offset];
    }
}

bool PlugBank::holdsRecord (int n) const noexcept
{
    return ArrangementRecord::holdsRecord (records.getSize(), n);
}

void PlugBank::takeRowsWithin (ParamFixedColumn lowest, ParamFixedColumn highest, const juce::Array<int>& fresh)
{
    rowLowest = lowest;
    rowHighest = highest;
    rowFresh = fresh;
}

int PlugBank::valueSet (int row, int stored) const
{
    // Rows past rowFresh read as stored, which covers every row until takeRowsWithin is called.
    // The bounds are inclusive, so 0x7F00 on a 0..127 row gives the fresh value.
    if (row >= rowFresh.size() || (stored >= rowLowest[row] && stored <= rowHighest[row]))
        return stored;

    return rowFresh[row];
}

void PlugBank::setName (int n, const juce::String& name)
{
    if (holdsRecord (n))
        writeName (static_cast<juce::uint8*> (records.getData()) + n * ArrangementRecord::size, name);
}

juce::String PlugBank::getName (int n) const
{
    if (! holdsRecord (n))
        return {};

    const auto* bytes = static_cast<const juce::uint8*> (records.getData()) + n * ArrangementRecord::size;
    juce::juce_wchar characters[ArrangementRecord::nameLength + 1] = {};

    // A text ends at a zero character: a zero byte reads as a blank, so the name
    // keeps its 24 characters and writing it back shifts nothing.
    for (int i = 0; i < ArrangementRecord::nameLength; ++i)
        characters[i] = bytes[i] == 0 ? (juce::juce_wchar) ' ' : (juce::juce_wchar) bytes[i];

    // Each byte becomes the code point of its own value, so bytes above 127 read as
    // U+0080..U+00FF.
    return juce::String (juce::CharPointer_UTF32 (characters));
}

void PlugBank::buildRecord (juce::MemoryBlock& out, const ParamValueColumn& values, const juce::String& name, int n)
{
    // While workRecord is record-sized, bytes not written below carry over from the last record
    // applied or built, and n is ignored. Otherwise workRecord is resized and filled from record n
    // when the bank holds one.
    if (workRecord.getSize() != (size_t) ArrangementRecord::size)
    {
        workRecord.setSize (ArrangementRecord::size, true);

        if (holdsRecord (n))
            workRecord.copyFrom (static_cast<const char*> (records.getData()) + n * ArrangementRecord::size,
                                 0, ArrangementRecord::size);
    }

    auto* record = static_cast<juce::uint8*> (workRecord.getData());
    writeName (record, name);

    for (int channel = 0; channel < ArrangementRecord::channelCount; ++channel)
        writeField (record, programOffset (channel), 2, values[programRow (channel)]);

    for (auto& field : globalFields)
        writeField (record, field.offset, field.width, values[field.row]);

    out = workRecord;
}

void PlugBank::applyRecord (const juce::MemoryBlock& record, const std::function<void (int, int)>& store)
{
    // A short record is kept as given, so the next buildRecord resizes workRecord and refills it
    // from the stored record.
    workRecord = record;

    // A block shorter than a record reads as zeros past its end.
    juce::MemoryBlock whole (record);
    if (whole.getSize() < (size_t) ArrangementRecord::size)
        whole.setSize (ArrangementRecord::size, true);

    forEachValue (static_cast<const juce::uint8*> (whole.getData()), store);
}

void PlugBank::forEachValue (const juce::uint8* record, const std::function<void (int, int)>& visit) const
{
    for (int channel = 0; channel < ArrangementRecord::channelCount; ++channel)
    {
        const int row = programRow (channel);
        visit (row, valueSet (row, readField (record, programOffset (channel), 2)));
    }

    for (auto& field : globalFields)
        visit (field.row, valueSet (field.row, readField (record, field.offset, field.width)));
}

bool PlugBank::recordPlays (int n, const ParamValueColumn& values, const juce::Array<int>& channelPrograms) const
{
    if (! holdsRecord (n))
        return false;

    const auto* record = static_cast<const juce::uint8*> (records.getData()) + n * ArrangementRecord::size;

    // Programs are compared with what the channels play. The stored side goes through valueSet, so
    // an out-of-range field matches the fresh value applying it would set.
    for (int channel = 0; channel < ArrangementRecord::channelCount; ++channel)
        if (channelPrograms[channel] != valueSet (programRow (channel), readField (record, programOffset (channel), 2)))
            return false;

    for (auto& field : globalFields)
        if (values[field.row] != valueSet (field.row, readField (record, field.offset, field.width)))
            return false;

    return true;
}

int PlugBank::firstRecordAlikeAnEarlierOne (int except) const
{
    // applied holds, record by record, the values applying it would set, with names left out.
    // except still enters applied, so a later record can match it. If records 0 and 3 are alike,
    // the result is 3, unless except is 3.
    std::vector<std::vector<int>> applied;

    for (int n = 0; holdsRecord (n); ++n)
    {
        auto& values = applied.emplace_back();
        forEachValue (static_cast<const juce::uint8*> (records.getData()) + n * ArrangementRecord::size,
                      [&values] (int, int value) { values.push_back (value); });

        // applied.end() - 1 is this record's own list, which is left out of the search.
        if (n != except && std::find (applied.begin(), applied.end() - 1, values) != applied.end() - 1)
            return n;
    }

    return -1;
}

void PlugBank::applyRecord (const juce::MemoryBlock& record, ParamValueColumn& values)
{
    applyRecord (record, [&values] (int row, int value) { values.set (row, value); });
}

void PlugBank::applyRecord (const juce::MemoryBlock& record, juce::Array<int>& values)
{
    applyRecord (record, [&values] (int row, int value)
    {
        // Values arrive in forEachValue order, so an empty array fills index by index, while a row
        // below the array's size overwrites that index.
        if (row < values.size())
            values.set (row, value);
        else
            values.add (value);
    });
}
