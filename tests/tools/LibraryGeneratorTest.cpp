#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "support/ToolRun.h"

// The built-in library is generated from a readable table; the committed
// image must be exactly what the generator makes.
TEST (LibraryGenerator, RegeneratesTheCommittedLibraryByteForByte)
{
    const juce::File sourceDir (ZT6_SOURCE_DIR);
    juce::TemporaryFile output;

    const ToolRun generator ({ ZT6_MAKE_LIBRARY, sourceDir.getChildFile ("tools/presets/library.txt").getFullPathName(),
                               output.getFile().getFullPathName() });
    ASSERT_EQ (generator.exitCode, 0) << generator.output;

    juce::MemoryBlock generated, committed;
    ASSERT_TRUE (output.getFile().loadFileAsData (generated));
    ASSERT_TRUE (sourceDir.getChildFile ("src/resources/library/builtin_library.zt6arrlib").loadFileAsData (committed));
    EXPECT_EQ (generated, committed);
}
