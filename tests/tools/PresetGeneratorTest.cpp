/*
 * Runs the preset generator on arrangements.txt into a temporary folder and checks that each of
 * the four named files equals its committed copy in src/resources/presets byte for byte.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "support/ToolRun.h"

// The built-in presets are generated from a readable source; the committed
// files must be exactly what the generator makes.
TEST (PresetGenerator, RegeneratesTheCommittedPresetsByteForByte)
{
    const juce::File sourceDir (ZT6_SOURCE_DIR);
    juce::TemporaryFile output;
    ASSERT_TRUE (output.getFile().createDirectory());

    const ToolRun generator ({ ZT6_MAKE_PRESETS, sourceDir.getChildFile ("tools/presets/arrangements.txt").getFullPathName(),
                               output.getFile().getFullPathName() });
    ASSERT_EQ (generator.exitCode, 0) << generator.output;

    // Only these four names are compared; any other file the generator writes goes unchecked.
    for (auto* name : { "edm.fxp", "hiphop.fxp", "rock.fxp", "empty_arrangement.rec" })
    {
        juce::MemoryBlock generated, committed;
        ASSERT_TRUE (output.getFile().getChildFile (name).loadFileAsData (generated)) << name;
        ASSERT_TRUE (sourceDir.getChildFile ("src/resources/presets").getChildFile (name).loadFileAsData (committed)) << name;
        EXPECT_EQ (generated, committed) << name;
    }

    // Skipped when an ASSERT returns early, leaving the folder.
    output.getFile().deleteRecursively();
}
