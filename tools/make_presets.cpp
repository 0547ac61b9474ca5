// Writes the built-in arrangement presets from their readable source.
//   make_presets <arrangements.txt> <output folder>
#include <juce_core/juce_core.h>

#include "arrangements/FxpFile.h"
#include "core/ArrangementRecord.h"
#include "core/CharacterCode.h"
#include "core/StateChunks.h"

namespace
{
    juce::MemoryBlock recordOf (const juce::String& name, const juce::StringArray& programs, const juce::StringArray& globalBytes)
    {
        juce::MemoryBlock record (ArrangementRecord::size, true);
        auto* bytes = static_cast<juce::uint8*> (record.getData());

        writeBlankPaddedName (bytes, ArrangementRecord::nameLength, name);

        for (int c = 0; c < ArrangementRecord::channelCount; ++c)
        {
            const int program = programs[c].getIntValue();
            bytes[ArrangementRecord::firstProgram + 2 * c]     = (juce::uint8) (program >> 8);
            bytes[ArrangementRecord::firstProgram + 2 * c + 1] = (juce::uint8) (program & 0xFF);
        }

        for (int i = 0; i < globalBytes.size(); ++i)
            bytes[56 + i] = (juce::uint8) globalBytes[i].getIntValue();

        return record;
    }

    juce::StringArray numbers (const juce::String& field)
    {
        return juce::StringArray::fromTokens (field, " ", "");
    }
}

int main (int argc, char* argv[])
{
    if (argc != 3)
    {
        std::cerr << "usage: make_presets <arrangements.txt> <output folder>\n";
        return 2;
    }

    const juce::File source (juce::File::getCurrentWorkingDirectory().getChildFile (argv[1]));
    const juce::File outputFolder (juce::File::getCurrentWorkingDirectory().getChildFile (argv[2]));
    outputFolder.createDirectory();

    juce::StringArray lines;
    source.readLines (lines);

    for (auto& line : lines)
    {
        if (line.trim().isEmpty() || line.startsWith ("#"))
            continue;

        auto fields = juce::StringArray::fromTokens (line, "|", "");
        fields.trim();

        if (fields.size() != 4)
        {
            std::cerr << "malformed line: " << line << "\n";
            return 1;
        }

        auto programs = numbers (fields[2]);
        auto globalBytes = numbers (fields[3]);
        programs.removeEmptyStrings();
        globalBytes.removeEmptyStrings();

        if (programs.size() != ArrangementRecord::channelCount || globalBytes.size() != 11)
        {
            std::cerr << "wrong number of values: " << line << "\n";
            return 1;
        }

        const auto record = recordOf (fields[1], programs, globalBytes);
        juce::MemoryBlock content;

        if (fields[0].endsWith (".fxp"))
        {
            juce::MemoryBlock chunk;
            appendStateChunk (chunk, ArrangementChunk::marker, record.getData(), record.getSize());
            content = FxpFile::build (fields[1], chunk);
        }
        else
        {
            content = record;
        }

        if (! outputFolder.getChildFile (fields[0]).replaceWithData (content.getData(), content.getSize()))
        {
            std::cerr << "cannot write " << fields[0] << "\n";
            return 1;
        }
    }

    return 0;
}
