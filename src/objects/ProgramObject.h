#pragma once

#include "objects/ObjectBytes.h"

// The program object as far as the plug-in reads it (numbers big-endian):
//   0..19 name, 20 "ZT5", 30 category, 31 sub-category, 60 layer count n,
//   250 the n layers of 318 bytes, then the control label section at T,
//   the virtual parameter table at E, and further sections carried unread.
namespace ProgramObject
{
    enum : int
    {
        nameLength      = 20,
        layerCount      = 60,
        layerSwitches   = 61,     // bit n: layer n + 1 on
        channelLevel    = 80,
        pan             = 83,
        outputSwitches  = 108,    // bit 0: the insert output switch
        insertChain     = 109,
        auxOneLevel     = 111,
        auxTwoLevel     = 112,
        auxOneChain     = 121,
        auxTwoChain     = 133,
        headerSize      = 250,
        layerSize       = 318,

        labelHeaderSize = 4,    // section word, label count
        labelFixedSize  = 8,    // 0, id, value, name length
        entrySize       = 4,    // sub-system, id, value, controller

        // A slot holds a program when its raw distance reaches this.
        shortestProgramDistance = 50,
        // programLayerInfo of a slot without a program.
        noProgramTableOffset    = 254
    };

    constexpr int fullLayerCount = 32;
    constexpr int fullLayerLabelOffset = 10425;

    using Bytes = ObjectBytes;

    // T: 250 + 318 x layer count, but 10425 for 32 layers; 250 for an object too
    // short to hold a layer count.
    int labelSectionOffset (Bytes object) noexcept;

    // Size of the control label section at position: 4 when its count (low
    // byte) is 0, else 4 + the sum of 8 + L over that many labels, each L read
    // from its label's byte 7. Program objects and FX chains share this layout.
    int labelSectionSize (Bytes object, juce::int64 position) noexcept;

    // E: where the virtual parameter table begins, behind the control labels.
    int virtualTableOffset (Bytes object) noexcept;

    // 4 + 4 x the table's entry count.
    int virtualTableSize (Bytes object) noexcept;
}
