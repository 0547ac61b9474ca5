#include "objects/BankDataFiles.h"
#include "objects/ObjectTypeCode.h"
#include "core/SettingsList.h"
#include "BinaryData.h"

namespace BankDataFiles
{
    const std::array<Bank, 3>& banks()
    {
        static const std::array<Bank, 3> all
        {{
            { ObjectTypeCode::program, getProgramDataFilePath, 8191,
              BinaryData::factory_programs_bin, BinaryData::factory_programs_binSize },
            { ObjectTypeCode::setup, getSetupDataFilePath, 8191,
              BinaryData::factory_setups_bin, BinaryData::factory_setups_binSize },
            { ObjectTypeCode::fxChain, getFxChainDataFilePath, 8192,
              BinaryData::factory_fx_chains_bin, BinaryData::factory_fx_chains_binSize },
        }};

        return all;
    }

    const Bank* bankOf (int objectType)
    {
        for (auto& bank : banks())
            if (bank.objectType == objectType)
                return &bank;

        return nullptr;
    }

    juce::MemoryBlock imageToLoad (const Bank& bank)
    {
        juce::MemoryBlock image;
        const auto file = bank.dataFile();

        if (file.existsAsFile())
            file.loadFileAsData (image);

        if (image.isEmpty())
            image.replaceAll (bank.factoryImage, (size_t) bank.factoryImageSize);

        return image;
    }
}
