/*
 * Parses the arrangement table into records, one per non-blank, non-comment line. The '|' fields
 * are trimmed, and the program and global-byte fields are split on blanks. Each record starts
 * zeroed, then gets its blank-padded name, one big-endian program number per channel and the
 * global bytes from offset 56. Parsing stops at the first bad line, and arrangements pushed before
 * it stay in the vector.
 */
#include "ArrangementTable.h"

#include "core/ArrangementRecord.h"
#include "core/CharacterCode.h"

namespace
{
    constexpr int globalBytesOffset = 56;
    constexpr int globalByteCount   = 11;

    juce::MemoryBlock recordOf (const juce::String& name, const juce::StringArray& programs, const juce::StringArray& globalBytes)
    {
        juce::MemoryBlock record (ArrangementRecord::size, true);
        auto* bytes = static_cast<juce::uint8*> (record.getData());

        writeBlankPaddedName (bytes, ArrangementRecord::nameLength, name);

        for (int c = 0; c < ArrangementRecord::channelCount; ++c)
        {
            const int program = programs[c].getIntValue();
            // High byte first: program 300 is stored as 0x01, 0x2C.
            bytes[ArrangementRecord::firstProgram + 2 * c]     = (juce::uint8) (program >> 8);
            bytes[ArrangementRecord::firstProgram + 2 * c + 1] = (juce::uint8) (program & 0xFF);
        }

        for (int i = 0; i < globalBytes.size(); ++i)
            bytes[globalBytesOffset + i] = (juce::uint8) globalBytes[i].getIntValue();

        return record;
    }

    juce::StringArray numbers (const juce::String& field)
    {
        auto values = juce::StringArray::fromTokens (field, " ", "");
        // Runs of blanks would otherwise produce empty values and wrong counts.
        values.removeEmptyStrings();
        return values;
    }
}

bool readArrangementTable (const juce::File& source, std::vector<TableArrangement>& arrangements)
{
    juce::StringArray lines;
    source.readLines (lines);

    for (auto& line : lines)
    {
        // The '#' test is on the untrimmed line, so an indented '#' is not skipped.
        if (line.trim().isEmpty() || line.startsWith ("#"))
            continue;

        auto fields = juce::StringArray::fromTokens (line, "|", "");
        fields.trim();

        if (fields.size() != 4)
        {
            std::cerr << "malformed line: " << line << "\n";
            return false;
        }

        const auto programs = numbers (fields[2]);
        const auto globalBytes = numbers (fields[3]);

        if (programs.size() != ArrangementRecord::channelCount || globalBytes.size() != globalByteCount)
        {
            std::cerr << "wrong number of values: " << line << "\n";
            return false;
        }

        arrangements.push_back ({ fields[0], fields[1], recordOf (fields[1], programs, globalBytes) });
    }

    return true;
}
