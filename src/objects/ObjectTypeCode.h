#pragma once

// The instrument's object type numbers. The same code selects the marker form
// and the slot layout of a bank image.
namespace ObjectTypeCode
{
    enum : int
    {
        intonationTable = 103,
        song            = 112,
        keymap          = 133,
        program         = 138,
        alg             = 149,
        fxPreset        = 151,   // no store, no image
        setup           = 155,
        fxChain         = 156,
        sample          = 158,
        shiftPattern    = 163,
        velocityPattern = 164,
        arp             = 168
    };
}
