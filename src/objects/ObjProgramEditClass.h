#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include "objects/ProgramEntryTable.h"

// A received part of a program edit dump.
struct ProgramSubObject
{
    juce::MemoryBlock image;
};

// The edit buffer of one MIDI channel: the bytes of the program selected on
// that channel and the channel's entry table. Sends its change message when a
// received part has been stored.
class ObjProgramEditClass : public juce::Component,
                            public juce::ChangeBroadcaster
{
public:
    ObjProgramEditClass();

    // Size in bytes of the virtual parameter table of image (4 for an empty image).
    int sectionSize() const;

    // The label name of virtual parameter table row `row`: the first label with
    // the row's id in the program's labels, then the Insert, AUX 1 and AUX 2
    // chains' labels; empty when none names it.
    juce::String nameForEntry (int row) const;

    std::unique_ptr<ProgramEntryTable> entryTable;
    juce::OwnedArray<ProgramSubObject> subObjects;
    juce::MemoryBlock dumpBlock;
    juce::MemoryBlock image;
};
