#pragma once

#include <algorithm>
#include <string>
#include <juce_core/juce_core.h>

// A user's program bank data file ("B_ProgramData.dat") in which program 1 is
// not the factory's: the factory bank as it is built in, with program 1's
// Level at -6 dB instead of 0 dB and its Aux 1 level at 80 instead of 32.
// Found where the bank image format lays a program out: its slot opens with
// "Prog*Dat*>0001", the object begins 24 bytes into the slot, the Level is
// the signed byte 80 of the object and the Aux 1 level the low seven bits of
// byte 111 (the top bit is the AUX 1 Out switch).
struct ChangedProgramBank
{
    static constexpr int level = -6, aux1Level = 80;

    static juce::MemoryBlock fromFactoryImage (const juce::File& factoryImage)
    {
        juce::MemoryBlock image;
        factoryImage.loadFileAsData (image);

        auto* bytes = static_cast<char*> (image.getData());
        const std::string marker ("Prog*Dat*>0001");
        auto* slot = std::search (bytes, bytes + image.getSize(), marker.begin(), marker.end());
        jassert (slot + 24 + 112 <= bytes + image.getSize());

        auto* program = reinterpret_cast<juce::uint8*> (slot + 24);
        program[80] = (juce::uint8) (juce::int8) level;
        program[111] = (juce::uint8) ((program[111] & 0x80) | aux1Level);
        return image;
    }

    // Writes it as the user's program bank in the plug-in's folder under `home`.
    static void writeInto (const juce::File& home, const juce::File& factoryImage)
    {
        const auto file = home.getChildFile ("Velmar ZT6/B_ProgramData.dat");
        file.getParentDirectory().createDirectory();
        const auto image = fromFactoryImage (factoryImage);
        file.replaceWithData (image.getData(), image.getSize());
    }
};
