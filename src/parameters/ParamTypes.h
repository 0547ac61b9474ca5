/*
 * Fixes the numbering of the host's parameter rows and the codes stored in the table's kind, group
 * and format columns. The row bounds follow from 16 channels. Sixteen strip rows per channel fill
 * rows 0..255, so the controllers start at 256. Then 16 × 128 controller rows end at 2303, so the
 * global rows start at 2304.
 */
#pragma once

// Host parameter rows: 16 strip rows per channel, then 128 controller rows per
// channel, then ten global rows.
namespace ParamRowNumber
{
    constexpr int stripRowsPerChannel   = 16;
    constexpr int firstControllerRow    = 256;
    constexpr int controllersPerChannel = 128;
    constexpr int firstGlobalRow        = 2304;
    constexpr int globalRowCount        = 10;
    constexpr int rowCount              = firstGlobalRow + globalRowCount;   // 2314

    // Channel 2's pan row is 2 × 16 + 9 = 41.
    constexpr int strip (int channel, int control)         { return channel * stripRowsPerChannel + control; }
    // Channel 1's controller 7 is row 256 + 128 + 7 = 391.
    constexpr int controller (int channel, int controller) { return firstControllerRow + channel * controllersPerChannel + controller; }

    // Strip controls.
    constexpr int insertFxChain  = 0;
    constexpr int aux1FxChain    = 3;
    constexpr int aux2FxChain    = 6;
    constexpr int pan            = 9;
    constexpr int level          = 10;
    constexpr int program        = 11;
    constexpr int programBank    = 14;
    constexpr int programNumber  = 15;

    // Global rows.
    constexpr int rfuMulti       = 2304;
    // Each global row is firstGlobalRow plus its place among the ten global rows.
    constexpr int playingMode    = 2305;
    constexpr int aux1Override   = 2306;
    constexpr int aux1OvrOnOff   = 2307;
    constexpr int aux1OvrMod     = 2308;
    constexpr int aux2Override   = 2309;
    constexpr int aux2OvrOnOff   = 2310;
    constexpr int aux2OvrMod     = 2311;
    constexpr int multiBankNo    = 2312;
    constexpr int multiProgNo    = 2313;
}

// How a new value of a row is stored and sent.
namespace ParamKind
{
    // The enums are unnamed and sit inside namespaces, so their values convert to int for the
    // integer columns without casts.
    enum : int
    {
        storedOnly          = 0,
        controlSequence     = 1,
        program             = 2,
        setupNumber         = 3,
        playingMode         = 5,
        aux1Override        = 6,
        aux2Override        = 7,
        aux1OvrOnOff        = 8,
        aux2OvrOnOff        = 9,
        aux1OvrMod          = 10,
        aux2OvrMod          = 11,
        insertFxChain       = 12,
        aux1FxChain         = 13,
        aux2FxChain         = 14,
        midiController      = 18,
        programBank         = 20,
        programNumber       = 21,
        multiBankNumber     = 22,
        multiProgramNumber  = 23
    };
}

namespace ParamGroup
{
    enum : int
    {
        // These values are stored in the group column: one for strip rows, one for controller rows
        // and one for global rows.
        channelStrip   = 15,
        midiController = 17,
        global         = 19
    };
}

// Display codes of the rows, turned into text by the value-text functions.
namespace ParamFormat
{
    enum : int
    {
        plainNumber   = 0,
        pan           = 107,
        levelDb       = 108,
        levelDbOrOff  = 118,
        playingMode   = 400,
        bankNumber    = 744,
        offOn         = 778,
        percent       = 782,
        // Codes from 2001 on name objects and are turned into text by the object container rather
        // than by the format functions. 2102 shows both the slot number and the name.
        programName   = 2100,
        programInBank = 2102,
        fxChainName   = 2200,
        setupName     = 2800
    };
}
