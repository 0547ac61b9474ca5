/*
 * Tests the effect-code generator by running it as a child process. GeneratorRun writes the given
 * source into a temporary file, turns a second temporary file's path into an output folder, runs
 * the tool through ToolRun and loads effect_codes.bin, removing the folder when it is destroyed.
 * One test regenerates from the committed source and compares with both the committed and the
 * built-in table; the other feeds sources the tool must refuse with exit code 1 and a message, and
 * one small good source.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "objects/FxEffectCodeTable.h"
#include "support/ToolRun.h"

namespace
{
    struct GeneratorRun
    {
        explicit GeneratorRun (const juce::String& source)
        {
            sourceFile.getFile().replaceWithText (source);
            // The second temporary file's path is used as a folder, not as a file.
            output.getFile().createDirectory();
            const ToolRun run ({ ZT6_MAKE_EFFECT_CODES, sourceFile.getFile().getFullPathName(),
                                 output.getFile().getFullPathName() });
            messages = run.output;
            exitCode = run.exitCode;

            // The load's result is not checked: when no table was written, table stays empty and
            // fails the comparisons.
            output.getFile().getChildFile ("effect_codes.bin").loadFileAsData (table);
        }

        ~GeneratorRun() { output.getFile().deleteRecursively(); }

        juce::TemporaryFile sourceFile, output;
        juce::String messages;
        int exitCode = -1;
        juce::MemoryBlock table;
    };
}

// The built-in table is generated from a readable source; the committed table,
// and so the built-in one, must be exactly what the generator makes.
TEST (EffectCodeGenerator, RegeneratesTheCommittedTableByteForByte)
{
    const juce::File sourceDir (ZT6_SOURCE_DIR);
    const GeneratorRun run (sourceDir.getChildFile ("tools/effect_codes/effect_codes.txt").loadFileAsString());
    ASSERT_EQ (run.exitCode, 0) << run.messages;

    juce::MemoryBlock committed;
    ASSERT_TRUE (sourceDir.getChildFile ("src/resources/tables/effect_codes.bin").loadFileAsData (committed));
    EXPECT_TRUE (run.table == committed);
    EXPECT_TRUE (run.table == FxEffectCodeTable::bytes());
}

TEST (EffectCodeGenerator, RefusesSourcesThatWouldMakeAWrongTable)
{
    // Each source breaks one check of the tool: IDs 1-3 overlap 3, range 8-10 ends past entry 9, a
    // three-character code, a non-digit ID, and a code before the entry count.
    const char* const badSources[] =
    {
        "entries 10\n\"Rvrb\" 1-3\n\"Chor\" 3\n",    // an ID with two codes
        "entries 10\n\"Rvrb\" 8-10\n",               // past the last entry
        "entries 10\n\"Rvr\" 1\n",                   // a code of three characters
        "entries 10\n\"Rvrb\" x\n",
        "\"Rvrb\" 1\n",                               // no entry count first
    };

    for (auto* source : badSources)
    {
        const GeneratorRun run (source);
        EXPECT_EQ (run.exitCode, 1) << source;
        EXPECT_TRUE (run.messages.isNotEmpty()) << source;
    }

    const GeneratorRun good ("entries 3\n\"EQ  \" 2\n");
    EXPECT_EQ (good.exitCode, 0) << good.messages;
    // "entries 3" makes twelve blanks, and ID 2 fills bytes 8 to 11, so the table reads eight
    // blanks then "EQ  ".
    EXPECT_EQ (juce::String (static_cast<const char*> (good.table.getData()), good.table.getSize()), "        EQ  ");
}
