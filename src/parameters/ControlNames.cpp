// Names of MIDI controllers and of the instrument's control sources.
#include "parameters/ParDes.h"
#include "parameters/ValueTextFormat.h"

using namespace ValueTextFormat;

namespace
{
    // Controller numbers 0..181; 128 and up are the instrument's own control numbers.
    const char* const controllerNames[182] =
    {
        /*   0 */ "Bank", "Mod Wheel", "Breath", nullptr, "Foot", "Port Time", "Data", "Volume",
        /*   8 */ "Balance", nullptr, "Pan", "Expression", nullptr, nullptr, nullptr, nullptr,
        /*  16 */ "Control A", "Control B", "Control C", "Control D", nullptr, nullptr, nullptr, nullptr,
        /*  24 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  32 */ "Bank MSB", nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  40 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  48 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  56 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  64 */ "Sustain", nullptr, "Sostenut", "Soft Ped", "Legato Sw", "Freeze", nullptr, nullptr,
        /*  72 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  80 */ nullptr, nullptr, nullptr, nullptr, "Portamento", nullptr, nullptr, nullptr,
        /*  88 */ nullptr, nullptr, nullptr, "GM Reverb", nullptr, "GM Chorus", nullptr, nullptr,
        /*  96 */ "Data Incr", "Data Decr", "NRegParL", "NRegParM", "RegParL", "RegParM", nullptr, nullptr,
        /* 104 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /* 112 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /* 120 */ "Sound OFF", "Rst Cntrs", "Local", "Notes OFF", "Poly", "Omni", "Mono ON", "Mono OFF",
        /* 128 */ "Pitch", "Pitch Rev", "Pitch Up", "Pitch Down", "Pressure", "Tempo", "Key Num", "Key Vel",
        /* 136 */ "Prog Incr", "Prog Decr", "Prog Goto", "Multi Incr", "Multi Decr", "Multi GoTo", "Start", "Stop",
        /* 144 */ "Continue", "Transp Up", "Transp Down", "Arp ON", "Unused", "Mute Zn", "Arp Order", "Arp Beats",
        /* 152 */ "Arp Shift", "Arp Limit", "Arp Lmt Op", "Arp Vel", "Arp Dur", "Latch", "Latch 2", "Arp Gliss",
        /* 160 */ "Sus Latch", "Panic", "Solo Zone", "Unused", "Unused", "Unused", "Unused", "Unused",
        /* 168 */ "Tap Tempo", "HX7 Mutes", "-Arp Shift", "Shift Patt", "Shift Bank", "Vel Patt", "Vel Bank", "Vel Fixed",
        /* 176 */ "Shift Key Num", "Shift Key", "Shift Key Num+Vel", "Favorites", "ChInt", "ChIntKey",
    };

    // Control sources 0..132.
    const char* const controlSourceNames[133] =
    {
        /*   0 */ "OFF", "Mod Wheel", "Breath", nullptr, "Foot", "Port Time", "Data", "Volume",
        /*   8 */ "Balance", nullptr, "Pan", "Expression", nullptr, nullptr, nullptr, nullptr,
        /*  16 */ "Control A", "Control B", "Control C", "Control D", nullptr, nullptr, nullptr, nullptr,
        /*  24 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  32 */ "Chan St", "MPress", "BMPRESS", "PWheel", "Bi-Mw1", "AbsPw1", nullptr, nullptr,
        /*  40 */ nullptr, nullptr, nullptr, "Vol Ctl", "Bal Ctl", "Pan Ctl", "Chan Cnt", "A Clk4",
        /*  48 */ "~AClk4", "BClk4", "~BCkl4", "A CLk2", "~A Ckl2", "BCkl2", "~BCkl2", "Tempo",
        /*  56 */ "AClock", "~A Clk", "BClock", "~ Bckl", "GPhase1", "GPhase2", "GRand1", "GRand2",
        /*  64 */ "Sustain", "Port Sw", "Sos Ped", "Soft Ped", "Legato Sw", "Frez Pd", nullptr, nullptr,
        /*  72 */ nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr,
        /*  80 */ "Control E", "Control F", "Control G", "Control H", nullptr, nullptr, nullptr, nullptr,
        /*  88 */ nullptr, nullptr, nullptr, "FX Depth", nullptr, nullptr, nullptr, nullptr,
        /*  96 */ "Note St", "Key St", "Key Num", "BKeyNum", "Attvel", "InvAVel", "PPress", "BPPress",
        /* 104 */ "RelVel", "B-AVel", "VTrig1", "VTrig2", "RandV1", "RandV2", "ASR1", "ASR2",
        /* 112 */ "FUN1", "FUN2", "LFO1", "LFO1PH", "LFO2", "Data+MP", "FUN 3", "FUN 4",
        /* 120 */ "AMPENV", "ENV2", "ENV3", "Loop St", "PB Rate", "Atk State", "Rel Stat", "ON",
        /* 128 */ "-ON", "GKeyNum", "GAttVel", "GLowKey", "GHiKey",
    };

    // Control sources 252..255.
    const char* const combinedSourceNames[4] = { "Roll Off", "MPrs+MW", "Slider 9 + Sw 9", "Soft Pd+ MW" };
}

// Names a controller number: -1 is NONE, a listed name wins, and numbers up to 127 whose slot is
// nullptr fall back to a MIDI number. For example 7 gives Volume, 3 gives MIDI 3, 150 gives Arp
// Order and -5 gives MIDI -5.
juce::String controllerNameText (int number)
{
    if (number == -1)
        return "NONE";

    // The table has 182 slots, so numbers from 182 up, negatives other than -1 and the nullptr
    // slots all fall past this test.
    if (const auto* name = listedName (controllerNames, 0, number))
        return name;

    // Unnamed MIDI controllers and the negative numbers other than -1.
    if (number <= 127)
        return "MIDI " + ValueTextFormat::number (number);

    // Every number from 128 to 181 has a name, so only numbers of 182 and above reach this line
    // and get empty text.
    return {};
}

// Resolves a control source: -1 reads OFF, as 0 does from the table; 0..132 come from the main
// list, 252..255 from the combined list, and other values up to 127 fall back to a MIDI number.
juce::String controlSourceText (int number)
{
    if (number == -1)
        return "OFF";

    // Nullptr slots in 0..127, such as 3 and 9, fall through to the MIDI fallback below.
    if (const auto* name = listedName (controlSourceNames, 0, number))
        return name;

    // With its base at 252 this list gives Roll Off for 252 and Soft Pd+ MW for 255.
    if (const auto* name = listedName (combinedSourceNames, 252, number))
        return name;

    // Negative values below -1 also land here and show as MIDI with their number.
    if (number <= 127)
        return "MIDI " + ValueTextFormat::number (number);

    // Values 133..251 and above 255 have no name and give empty text.
    return {};
}
