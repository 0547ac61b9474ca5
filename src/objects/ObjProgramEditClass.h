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
// received part has been stored and when another program has been taken in.
//
// Threads: a channel's program is selected and its edit data derived on the
// message thread, on the host's parameter thread and on the MIDI input thread
// (a program change from the instrument), and the instrument's edit dumps are
// stored on the MIDI input thread, while the pages read on the message thread.
// editLock guards every member here and, in the controller, the channel's
// entries of programCcCounts and programCcLists: each writer holds it for the
// whole store, each reader for the whole read, so a reader sees one program's
// data, never a mix. sectionSize and nameForEntry take it themselves; a caller
// that touches the public members directly holds it, and may hold it across
// several calls, as the lock is re-entrant. Lock order: editLock, then the FX
// chain store's parseLock, then a bank store's own lock.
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

    // Received program dumps, stored on the MIDI input thread under editLock,
    // each followed by the change message. Dump part 6 replaces
    // dumpBlock; dump part 1 replaces the image of the sub-object it names, when
    // that sub-object exists (false when it does not: nothing is stored or sent).
    void storeDumpBlock (const juce::MemoryBlock& data);
    bool storeSubObjectImage (int index, const juce::MemoryBlock& data);

    juce::MemoryBlock copyOfDumpBlock() const;

    juce::CriticalSection editLock;
    std::unique_ptr<ProgramEntryTable> entryTable;
    juce::OwnedArray<ProgramSubObject> subObjects;
    juce::MemoryBlock dumpBlock;
    juce::MemoryBlock image;
};
