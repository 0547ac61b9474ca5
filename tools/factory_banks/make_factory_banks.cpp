// Builds the three built-in factory bank images from their readable
// descriptions. The same descriptions always give the same bytes.
//   make_factory_banks <description folder> <output folder>
#include <iostream>

#include "FactoryObjects.h"
#include "objects/BankImageFormat.h"
#include "objects/ObjectTypeCode.h"

// Written piece by piece through a stream that grows its block ahead, so a
// multi-megabyte image is not reallocated at every slot.
juce::MemoryBlock bankImageOf (int objectType, const BankObjects& objects)
{
    const auto& markers = *BankImageFormat::markersFor (objectType);
    juce::MemoryOutputStream image;
    juce::MemoryBlock piece;

    // One scratch block is reused: cleared, filled by the piece writer, then copied into the
    // stream.
    const auto add = [&] (auto&& writePiece)
    {
        piece.reset();
        writePiece();
        image.write (piece.getData(), piece.getSize());
    };

    add ([&] { BankImageFormat::appendBankOpen (piece, markers); });

    // Only slots 1..factorySlotCount are written; a slot with no object is written with null data
    // and size 0.
    for (int slot = 1; slot <= BankImageFormat::factorySlotCount; ++slot)
    {
        const auto object = objects.find (slot);

        add ([&]
        {
            if (object == objects.end())
                BankImageFormat::appendSlot (piece, markers, slot, nullptr, 0);
            else
                BankImageFormat::appendSlot (piece, markers, slot, object->second.getData(), object->second.getSize());
        });
    }

    add ([&] { BankImageFormat::appendBankClose (piece, markers); });
    return image.getMemoryBlock();
}

void checkSizes (const Description& description, const BankObjects& objects, const juce::String& what)
{
    // Both bounds are inclusive.
    const auto [smallest, largest] = description.numberPair ("sizes");

    for (auto& [slot, object] : objects)
        if ((int) object.getSize() < smallest || (int) object.getSize() > largest)
            fail (what + " " + juce::String (slot) + " has " + juce::String ((int) object.getSize())
                  + " bytes, outside " + juce::String (smallest) + ".." + juce::String (largest));
}

int main (int argc, char* argv[])
{
    // Status 2 reports wrong usage, status 1 a failure while building or writing.
    if (argc != 3)
    {
        std::cerr << "usage: make_factory_banks <description folder> <output folder>\n";
        return 2;
    }

    // Both arguments are resolved against the current working directory, so they may be relative.
    const auto here = juce::File::getCurrentWorkingDirectory();
    const auto sources = here.getChildFile (argv[1]);
    const auto output = here.getChildFile (argv[2]);

    try
    {
        std::vector<FxChainSummary> chains;
        std::vector<ProgramSummary> programs;

        // The order is required: FX chains fill chains for the programs, and programs fill
        // programs for the setups.
        const auto fxChains = makeFxChains (Description::load (sources.getChildFile ("fx_chains.txt")), chains);
        const auto programObjects = makePrograms (Description::load (sources.getChildFile ("programs.txt")), chains, programs);
        const auto setups = makeSetups (Description::load (sources.getChildFile ("setups.txt")), programs);

        // All three images are built before the output folder is touched, so an error while
        // building writes no file.
        const std::pair<const char*, juce::MemoryBlock> images[] =
        {
            { "factory_programs.bin",  bankImageOf (ObjectTypeCode::program, programObjects) },
            { "factory_setups.bin",    bankImageOf (ObjectTypeCode::setup, setups) },
            { "factory_fx_chains.bin", bankImageOf (ObjectTypeCode::fxChain, fxChains) },
        };

        if (! output.createDirectory())
            fail ("cannot create " + output.getFullPathName());

        for (auto& [fileName, image] : images)
            if (! output.getChildFile (fileName).replaceWithData (image.getData(), image.getSize()))
                fail (juce::String ("cannot write ") + fileName);
    }
    catch (const std::exception& error)
    {
        // Any std::exception from loading, building or writing ends here with its message.
        std::cerr << "make_factory_banks: " << error.what() << "\n";
        return 1;
    }

    return 0;
}
