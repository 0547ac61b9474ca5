#pragma once

#include "arrangements/FileHead.h"
#include "core/FileContent.h"
#include "core/VelmarAudioProcessor.h"

// A processor's 64 arrangement records to and from a bank file. Loading hands
// the bank chunk to the processor's state, which leaves the current
// arrangement, the parameter values and the instrument alone.
namespace ProcessorBankFile
{
    juce::MemoryBlock bytesOf (VelmarAudioProcessor& processor);

    // False, and nothing changes, when the bytes hold no whole bank chunk in reach.
    bool load (VelmarAudioProcessor& processor, const juce::MemoryBlock& fileBytes);

    FileWritten save (VelmarAudioProcessor& processor, const juce::File& file);
    FileLoaded load (VelmarAudioProcessor& processor, const juce::File& file);
}
