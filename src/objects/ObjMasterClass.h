#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The instrument's master data in four blocks, numbered 1 to 4, as the last
// master edit dumps brought them. Dumps arrive on the MIDI input thread while
// other threads read, so the blocks are handed over whole under blockLock.
class ObjMasterClass : public juce::Component,
                       public juce::ChangeBroadcaster
{
public:
    static constexpr int blockCount = 4;
    static constexpr size_t initialBlockSize = 200;

    ObjMasterClass();

    // A copy of block 1..4; empty for any other number.
    juce::MemoryBlock copyOfBlock (int number) const;

    // Replaces the block that a dump's part number names (0 -> 3, 1 -> 2,
    // 2 -> 1, 3 -> 4) with the dump's unpacked data, whatever its size, and
    // sends the change message. Any other part number changes nothing.
    void storeDump (int part, const juce::MemoryBlock& unpackedData);

private:
    juce::MemoryBlock blocks[blockCount];   // index = block number - 1
    juce::CriticalSection blockLock;
};
