#pragma once

#include <array>
#include <juce_core/juce_core.h>

// The three banks the plug-in keeps from one run to the next: each in a bank
// data file in the plug-in's folder, with a factory image built in for a first
// start (or a missing or empty file).
namespace BankDataFiles
{
    struct Bank
    {
        int objectType;
        juce::File (*dataFile)();
        int highestSlot;              // given to loadBankImage
        const char* factoryImage;
        int factoryImageSize;
    };

    // Program, setup and FX chain, in the order they are loaded and saved.
    const std::array<Bank, 3>& banks();

    // Null for a type without a bank data file.
    const Bank* bankOf (int objectType);

    // The data file's bytes, or the factory image when the file is missing,
    // empty, a folder or unreadable. The content is not checked.
    juce::MemoryBlock imageToLoad (const Bank& bank);
}
