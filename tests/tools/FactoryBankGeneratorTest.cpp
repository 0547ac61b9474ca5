/*
 * Runs the factory bank generator on the description folder into a temporary output folder, then
 * checks each of the three images twice: against the committed file, and against the image built
 * into the program, looked up by its object type.
 */
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

#include "objects/BankDataFiles.h"
#include "objects/ObjectTypeCode.h"
#include "support/ToolRun.h"

// The factory bank images are generated from readable descriptions; the
// committed images, and so the built-in ones, must be exactly what the
// generator makes.
TEST (FactoryBankGenerator, RegeneratesTheCommittedImagesByteForByte)
{
    const juce::File sourceDir (ZT6_SOURCE_DIR);
    juce::TemporaryFile output;
    // The temporary file's path becomes the output folder; the ASSERT stops the test before the
    // tool runs when it cannot be made.
    ASSERT_TRUE (output.getFile().createDirectory());

    const ToolRun generator ({ ZT6_MAKE_FACTORY_BANKS, sourceDir.getChildFile ("tools/factory_banks").getFullPathName(),
                               output.getFile().getFullPathName() });
    ASSERT_EQ (generator.exitCode, 0) << generator.output;

    const std::pair<const char*, int> images[] =
    {
        { "factory_programs.bin", ObjectTypeCode::program },
        { "factory_setups.bin", ObjectTypeCode::setup },
        { "factory_fx_chains.bin", ObjectTypeCode::fxChain },
    };

    for (auto [name, type] : images)
    {
        juce::MemoryBlock generated, committed;
        ASSERT_TRUE (output.getFile().getChildFile (name).loadFileAsData (generated)) << name;
        ASSERT_TRUE (sourceDir.getChildFile ("src/resources/banks").getChildFile (name).loadFileAsData (committed)) << name;
        EXPECT_TRUE (generated == committed) << name;

        // The built-in image is compared as factoryImageSize bytes starting at factoryImage.
        const auto& bank = *BankDataFiles::bankOf (type);
        EXPECT_TRUE (generated == juce::MemoryBlock (bank.factoryImage, (size_t) bank.factoryImageSize)) << name;
    }

    // Only reached when every ASSERT passed; a failing one returns early and leaves the folder
    // behind.
    output.getFile().deleteRecursively();
}
