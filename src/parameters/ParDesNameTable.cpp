/*
 * Holds the shared list of value names that the text functions read by fixed index, in consecutive
 * blocks whose first indices the comments mark. Callers reach a block through its base, for
 * example 23 for curves, 45 for MIDI routings and 95 for global names, so inserting or removing an
 * entry shifts every later block and sends each of those bases to the wrong names.
 */
#include "parameters/ParDes.h"

// The blocks hold 12, 11, 9, 13, 7, 43, 11, 10, 9, 7 and 24 names, exactly parDesNameCount (156);
// one more initializer would not compile, and one fewer would leave the last slot nullptr. The
// note letters here end with a blank, unlike the letters noteNameText keeps for itself.
const std::array<const char*, parDesNameCount> ParDesNameTable =
{
    // 0: note letters
    "C ", "C# ", "D ", "D# ", "E ", "F ", "F# ", "G ", "G# ", "A ", "A# ", "B ",

    // 12: arpeggiator start beats
    "-----", "Down Beat", "Any Beat", "DownBeat Wait", "Any Beat Wait", "Start", "Loop", "Stop",
    "Start Wait", "Loop Wait", "Stop Wait",

    // 23: curves
    "Linear", "Compress", "Expand", "Crossfade", "Bump", "Rvrs Linear", "Rvrs Expand",
    "Rvrs Compress", "Rvrs Crossfade",

    // 32: velocity splits
    "OFF", "Linear", "1 of 2", "2 of 2", "1 of 3", "2 of 3", "3 of 3", "1 of 4", "2 of 4", "3 of 4",
    "4 of 4", "Inverse", "Constant",

    // 45: MIDI routings
    "LOCAL", "MIDI", "MIDI+LOCAL", "USB_MIDI", "USB_MIDI+LOCAL", "USB_MIDI MIDI", "USB_MIDI+MIDI+LOCAL",

    // 52: master EQ and compressor parameters, name codes 500..542
    "EQ In/Out", "EQ Out Gain", "EQ Bass Freq", "EQ Bass Gain", "EQ Treb Gain", "EQ Treb Freq",
    "EQ Mid1 Gain", "EQ Mid1 Freq", "EQ Mid1 Width", "EQ Mid2 Gain", "EQ Mid2 Freq", "EQ Mid2 Width",
    "EQ Mid3 Gain", "EQ Mid3 Freq", "EQ Mid3 Width", "Cmp In/Out", "Cmp SC Input", "Cmp Fdbk Com Prs",
    "Cmp Out Gain", "Cmp ComPrsChar", "Cmp Crossover 1", "Cmp Crossover 2", "Cmp LB Attack",
    "Cmp LB Release", "Cmp LB Smth", "Cmp LB Ratio", "Cmp LB Threshold", "Cmp LB MakeUp",
    "Cmp MB Attack", "Cmp MB Release", "Cmp MB Smth", "Cmp MB Ratio", "Cmp MB Threshold",
    "Cmp MB MakeUp", "Cmp HB Attack", "Cmp HB Release", "Cmp HB Smth", "Cmp HB Ratio",
    "Cmp HB Threshold", "Cmp HB MakeUp", "EQ-Cmp Order", "EQ-Cmp Bypass", "EQ-Cmp Mode",

    // 95: global parameters, name codes 400..410
    "Playing Mode", "Multi", "AUX 1 Override", "AUX 1 Ovr On/Off", "AUX 1 Ovr Mod", "AUX 2 Override",
    "AUX 2 Ovr On/Off", "AUX 2 Ovr Mod", "Multi Prog No", "Multi Bank No", "RFU Multi",

    // 106: arpeggiator key modes
    "Keys", "Overplay", "Arpeg", "Add", "Auto", "Pedals", "AutoHold", "1NoteAuto", "1NoteAutoLow",
    "1NoteAutoHi",

    // 116: arpeggiator orders
    "Played", "Upwards", "Downwards", "UpDown", "UpDown Repeat", "Random", "Shuffle", "Walking",
    "Simultaneous",

    // 125: arpeggiator octave modes
    "Stop", "Reset", "Unipolar", "Bipolar", "Float Reset", "Float Unipolar", "Float Bipolar",

    // 132: arpeggiator velocities and timings
    "First", "Played", "Last", "Aftertouch", "MIDI 109", "Fixed", "Pattern", "Human1", "Human2",
    "Human3", "Human4", "Chimp1", "Chimp2", "Chimp3", "Chimp4", "MissNotes1", "MissNotes2",
    "MissNotes3", "MissNotes4", "MissNotes5", "MissNotes6", "MissNotes7", "MissNotes8", "MissNotes9",
};
