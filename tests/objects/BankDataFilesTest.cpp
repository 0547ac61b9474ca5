#include <gtest/gtest.h>

#include "core/MidiCntrState.h"
#include "core/PluginFolder.h"
#include "objects/BankDataFiles.h"
#include "objects/ObjectTypeCode.h"
#include "objects/BankImageFixture.h"
#include "objects/FactoryBankFixture.h"
#include "support/ScopedTempHome.h"

namespace
{
    const char* const dataFiles[] = { "B_ProgramData.dat", "B_SetupData.dat", "B_FX_Chain_Data.dat" };

    juce::MemoryBlock factoryImage (int type)
    {
        const auto& bank = *BankDataFiles::bankOf (type);
        return { bank.factoryImage, (size_t) bank.factoryImageSize };
    }

    juce::MemoryBlock fileContent (const juce::File& file)
    {
        juce::MemoryBlock content;
        file.loadFileAsData (content);
        return content;
    }

    struct StoreCounts { size_t programs, setups, fxChains; };

    StoreCounts countsOf (MidiCntrState& controller)
    {
        return { filledSlots (controller.objects.programBank->bankStore).size(),
                 filledSlots (controller.objects.setupBank->bankStore).size(),
                 filledSlots (controller.objects.fxChains->bankStore).size() };
    }

    void expectFactoryCounts (MidiCntrState& controller)
    {
        const auto counts = countsOf (controller);
        EXPECT_EQ (counts.programs, 1141u);
        EXPECT_EQ (counts.setups, 54u);
        EXPECT_EQ (counts.fxChains, 2719u);
    }
}

TEST (BankDataFiles, FirstStartLoadsTheBuiltInBanksAndShutDownWritesThemBack)
{
    ScopedTempHome home;

    {
        MidiCntrState controller;
        expectFactoryCounts (controller);
    }

    const int types[] = { ObjectTypeCode::program, ObjectTypeCode::setup, ObjectTypeCode::fxChain };

    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE (fileContent (home.pluginFile (dataFiles[i])) == factoryImage (types[i])) << dataFiles[i];
}

TEST (BankDataFiles, TheNextStartLoadsTheFilesRatherThanTheBuiltInImages)
{
    ScopedTempHome home;
    MidiCntrState { };

    // Rename program 7 inside the data file, as another run would have left it.
    BankStore edited;
    edited.loadBankImage (ObjectTypeCode::program, fileContent (home.pluginFile (dataFiles[0])), 8191);
    edited.replaceSlot (7, bytesOf (namedObject ("From The File", 1300)), nullptr, 0);
    replaceFileContent (home.pluginFile (dataFiles[0]), imageOf (edited));

    MidiCntrState controller;
    EXPECT_EQ (controller.objects.programBank->programName (7), "From The File       ");
}

TEST (BankDataFiles, AnEmptyFileOrAFolderInItsPlaceGivesTheBuiltInImage)
{
    for (const bool asFolder : { false, true })
    {
        ScopedTempHome home;

        for (auto* name : dataFiles)
        {
            const auto file = home.pluginFile (name);
            file.getParentDirectory().createDirectory();
            EXPECT_TRUE (asFolder ? file.createDirectory().wasOk() : file.create().wasOk());
        }

        {
            MidiCntrState controller;
            expectFactoryCounts (controller);
        }

        if (! asFolder)
            EXPECT_TRUE (fileContent (home.pluginFile (dataFiles[0])) == factoryImage (ObjectTypeCode::program));
        else
            EXPECT_TRUE (home.pluginFile (dataFiles[0]).isDirectory());
    }
}

TEST (BankDataFiles, AFileThatIsNoBankImageGivesNoReadableSlotAndIsWrittenBackUnchanged)
{
    ScopedTempHome home;
    const auto file = home.pluginFile (dataFiles[1]);
    const auto text = bytesOf ("these are not the setups you are looking for");
    replaceFileContent (file, text);

    {
        MidiCntrState controller;
        EXPECT_TRUE (filledSlots (controller.objects.setupBank->bankStore).empty());
        EXPECT_TRUE (controller.objects.setupBank->bankStore.slotName (1).isEmpty());
        EXPECT_EQ (countsOf (controller).programs, 1141u);
    }

    EXPECT_TRUE (fileContent (file) == text);
}

TEST (BankDataFiles, AnEmptyStoreLeavesAnEmptyFileAndTheNextStartUsesTheBuiltInImage)
{
    ScopedTempHome home;

    {
        MidiCntrState controller;
        controller.objects.fxChains->bankStore.release();
    }

    const auto file = home.pluginFile (dataFiles[2]);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (file.getSize(), 0);

    MidiCntrState controller;
    EXPECT_EQ (countsOf (controller).fxChains, 2719u);
}

TEST (BankDataFiles, ReceivedObjectsSurviveTheRestart)
{
    ScopedTempHome home;
    const auto program = bytesOf (namedObject ("Received Program", 1400, 'p'));
    const auto chain = bytesOf (namedObject ("Received Chain", 600, 'f'));

    {
        MidiCntrState controller;
        controller.objects.programBank->bankStore.replaceSlot (1500, program, nullptr, 0);
        controller.objects.fxChains->bankStore.replaceSlot (8192, chain, nullptr, 0);

        EXPECT_TRUE (controller.objects.fxChains->bankStore.copySlot (8192) == chain);
        EXPECT_EQ (controller.objects.fxChains->bankStore.slotName (8192), "Received Chain      ");
    }

    MidiCntrState controller;
    EXPECT_TRUE (controller.objects.programBank->bankStore.copySlot (1500) == program);
    EXPECT_EQ (controller.objects.programBank->programName (1500), "Received Program    ");
    EXPECT_TRUE (controller.objects.fxChains->bankStore.copySlot (8192) == chain);
    EXPECT_EQ (countsOf (controller).programs, 1142u);
    EXPECT_EQ (countsOf (controller).fxChains, 2720u);
}
