#pragma once

#include <array>
#include <juce_core/juce_core.h>

#include "core/InstanceFolder.h"

class BankStore;

// The three banks the plug-in keeps from one run to the next: each in a bank
// data file in the plug-in's folder, with a factory image built in for a first
// start (or a missing or empty file). A file is written only when it no longer
// holds its store's image.
namespace BankDataFiles
{
    struct Bank
    {
        int objectType;
        juce::File (*dataFile) (const juce::File& folder);
        int highestSlot;              // given to loadBankImage
        const char* factoryImage;
        int factoryImageSize;
    };

    // Program, setup and FX chain, in the order they are loaded and saved.
    const std::array<Bank, 3>& banks();

    // Null for a type without a bank data file.
    const Bank* bankOf (int objectType);

    // Fills the store with the data file's bytes, read straight into its image,
    // or with one copy of the factory image when the file is missing, empty, a
    // folder, unreadable or larger than the store can index. The content is not checked. The store counts as
    // saved when it holds the file's whole content, and also when the file
    // stood there but could not be read whole: then nothing is to be written
    // over it until an object arrives. Returns whether that was so.
    bool load (const Bank& bank, BankStore& store, const InstanceFolder& folder);

    // Writes the store's image to the data file (a temporary file beside it,
    // then moved over it) when the image changed since it was read or last
    // written, or when the file is missing. An empty image leaves an empty file;
    // a folder in the file's place is left alone. A file that could not be read
    // (`fileUnread`) is first backed up; when that fails, nothing
    // is written. Returns whether it wrote.
    bool saveIfChanged (const Bank& bank, BankStore& store, const InstanceFolder& folder, bool fileUnread);
}
