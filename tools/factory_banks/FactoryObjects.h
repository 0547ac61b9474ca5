#pragma once

#include <map>
#include <vector>
#include <juce_core/juce_core.h>

#include "Description.h"

// The objects of one bank by slot number.
using BankObjects = std::map<int, juce::MemoryBlock>;

struct FxChainSummary
{
    int slot;
    int firstLabelId;   // the controller its first label names
};

struct ProgramSummary
{
    int slot;
    int category;
};

BankObjects makeFxChains (const Description& description, std::vector<FxChainSummary>& chains);

BankObjects makePrograms (const Description& description, const std::vector<FxChainSummary>& chains,
                          std::vector<ProgramSummary>& programs);

BankObjects makeSetups (const Description& description, const std::vector<ProgramSummary>& programs);

// A complete framed image of slots 1..8192: the objects in their slots, every
// other slot empty.
juce::MemoryBlock bankImageOf (int objectType, const BankObjects& objects);

// Throws unless every object's size lies within the description's "sizes".
void checkSizes (const Description& description, const BankObjects& objects, const juce::String& what);
