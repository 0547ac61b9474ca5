/*
 * Tests for the free functions in ParDes that turn a raw value into text: note names, key rates,
 * cents, milliseconds, controller and control-source names, and strip and global parameter names.
 * One test checks where blocks lie in ParDesNameTable, the table the texts read. Each case
 * includes values outside the usual range, down to the int limits, with the exact text they must
 * give.
 */
#include <limits>
#include <gtest/gtest.h>

#include "parameters/ParDes.h"

namespace
{
    struct TextCase
    {
        int value;
        const char* text;
    };

    // Takes any of the one-int text functions; the trace names the failing value.
    void expectTexts (juce::String (*function) (int), std::initializer_list<TextCase> cases)
    {
        for (const auto& c : cases)
        {
            SCOPED_TRACE ("value " + std::to_string (c.value));
            EXPECT_EQ (function (c.value).toStdString(), std::string (c.text));
        }
    }
}

TEST (ValueTextFunctions, NoteNamesCarryLettersAndOctave)
{
    // The octave is value / 12 - 1 and the letter comes from the remainder: 60 gives C4 and 0
    // gives C-1. Below zero only multiples of 12 carry a letter: -12 gives C-2, while -1, -11 and
    // -13 give the octave alone. The int limits: -2147483648 / 12 truncates to -178956970, giving
    // -178956971. 2147483647 is 12 × 178956970 + 7, giving G178956969.
    expectTexts (noteNameText, {
        { 60, "C4" }, { 61, "C#4" }, { 69, "A4" }, { 0, "C-1" }, { 11, "B-1" }, { 12, "C0" }, { 127, "G9" },
        { -1, "-1" }, { -11, "-1" }, { -12, "C-2" }, { -13, "-2" },
        { std::numeric_limits<int>::min(), "-178956971" }, { std::numeric_limits<int>::max(), "G178956969" },
    });
}

TEST (ValueTextFunctions, KeysPerSecondFollowTheirScale)
{
    // Each 39 steps multiply the rate by ten: 0 is 1.0, 39 steps on 31 is 10.0, 70 is 100.0 and
    // 109 is 1000.0. Values of 128 and above give empty text; values below -5 go negative.
    expectTexts (keysPerSecondText, {
        { -5, "0.0 Key/s" }, { -6, "-0.2 Key/s" }, { 0, "1.0 Key/s" }, { 20, "5.0 Key/s" },
        { 21, "5.3 Key/s" }, { 22, "5.6 Key/s" }, { 23, "6.0 Key/s" }, { 31, "10.0 Key/s" },
        { 32, "11.0 Key/s" }, { 47, "26.0 Key/s" }, { 48, "28.0 Key/s" }, { 59, "50.0 Key/s" },
        { 60, "53.0 Key/s" }, { 61, "56.0 Key/s" }, { 62, "60.0 Key/s" }, { 70, "100.0 Key/s" },
        { 71, "110.0 Key/s" }, { 86, "260.0 Key/s" }, { 87, "280.0 Key/s" }, { 98, "500.0 Key/s" },
        { 99, "530.0 Key/s" }, { 100, "560.0 Key/s" }, { 101, "600.0 Key/s" }, { 109, "1000.0 Key/s" },
        { 110, "1100.0 Key/s" }, { 125, "2600.0 Key/s" }, { 126, "2800.0 Key/s" }, { 127, "3000.0 Key/s" },
        { 128, "" }, { std::numeric_limits<int>::max(), "" },
        { std::numeric_limits<int>::min(), "-429496728.6 Key/s" },
    });
}

TEST (ValueTextFunctions, CentsFollowTheirLopsidedScale)
{
    // 0 to 19 show as they are and larger values follow stepped tables. The negative side has its
    // own table, so -34 gives -48 where 34 gives 50, and -119 gives less than -118. 124 is past
    // the positive table, while -128 still has a text.
    expectTexts (centsText, {
        { 0, "0 ct" }, { 19, "19 ct" }, { -19, "-19 ct" }, { 20, "22 ct" }, { 34, "50 ct" },
        { 35, "55 ct" }, { 45, "105 ct" }, { 46, "110 ct" }, { 55, "200 ct" }, { 56, "220 ct" },
        { 65, "400 ct" }, { 66, "450 ct" }, { 77, "1000 ct" }, { 78, "1100 ct" }, { 117, "5000 ct" },
        { 118, "5300 ct" }, { 119, "5500 ct" }, { 121, "6500 ct" }, { 122, "6700 ct" }, { 123, "7200 ct" },
        { 124, "" },
        { -20, "-20 ct" }, { -34, "-48 ct" }, { -35, "-50 ct" }, { -44, "-95 ct" }, { -45, "-100 ct" },
        { -54, "-190 ct" }, { -55, "-200 ct" }, { -64, "-380 ct" }, { -65, "-400 ct" }, { -76, "-950 ct" },
        { -77, "-1000 ct" }, { -117, "-5000 ct" }, { -118, "-5300 ct" }, { -119, "-5200 ct" },
        { -123, "-7200 ct" }, { -128, "-9700 ct" },
        { std::numeric_limits<int>::min(), "-1073741769700 ct" },
    });
}

TEST (ValueTextFunctions, MillisecondsTakeTheirShortestForm)
{
    // 0 to 99 show tenths, such as 15 giving 1.5. From 100 the steps grow, with 190 giving 100.
    // Values outside 0 to 255 give empty text.
    expectTexts (millisecondsText, {
        { 0, "0 mS" }, { 1, "0.1 mS" }, { 10, "1 mS" }, { 15, "1.5 mS" }, { 99, "9.9 mS" }, { 100, "10 mS" },
        { 189, "99 mS" }, { 190, "100 mS" }, { 255, "230 mS" }, { 256, "" }, { -1, "" },
    });
}

TEST (ValueTextFunctions, ControllerNamesCoverMidiAndInstrumentNumbers)
{
    // -1 means no controller. Other negatives and unnamed MIDI numbers show as MIDI n. 128 to 181
    // name the instrument's own sources, and 182 and above are empty.
    expectTexts (controllerNameText, {
        { -1, "NONE" }, { -2, "MIDI -2" }, { -5, "MIDI -5" }, { 0, "Bank" }, { 3, "MIDI 3" }, { 11, "Expression" },
        { 19, "Control D" }, { 32, "Bank MSB" }, { 64, "Sustain" }, { 69, "Freeze" }, { 84, "Portamento" },
        { 93, "GM Chorus" }, { 101, "RegParM" }, { 102, "MIDI 102" }, { 127, "Mono OFF" }, { 128, "Pitch" },
        { 148, "Unused" }, { 162, "Solo Zone" }, { 167, "Unused" }, { 168, "Tap Tempo" },
        { 178, "Shift Key Num+Vel" }, { 181, "ChIntKey" }, { 182, "" },
        { std::numeric_limits<int>::min(), "MIDI -2147483648" },
    });
}

TEST (ValueTextFunctions, ControlSourcesCoverTheirTwoNamedBlocks)
{
    // Named blocks are 0 to 132 and 252 to 255; values between them or above 255 are empty, and -1
    // reads like 0.
    expectTexts (controlSourceText, {
        { -1, "OFF" }, { 0, "OFF" }, { -2, "MIDI -2" }, { 1, "Mod Wheel" }, { 3, "MIDI 3" }, { 37, "AbsPw1" },
        { 38, "MIDI 38" }, { 43, "Vol Ctl" }, { 59, "~ Bckl" }, { 69, "Frez Pd" }, { 83, "Control H" },
        { 91, "FX Depth" }, { 127, "ON" }, { 128, "-ON" }, { 132, "GHiKey" }, { 133, "" }, { 251, "" },
        { 252, "Roll Off" }, { 254, "Slider 9 + Sw 9" }, { 255, "Soft Pd+ MW" }, { 256, "" },
    });
}

TEST (ValueTextFunctions, ChannelStripAndGlobalParameterNames)
{
    // Strip names run from 200 to 217 with gaps such as 214; anything without a name gives Index
    // n.
    expectTexts (hostParameterName, {
        { 200, "Insert" }, { 204, "Aux 1 Level" }, { 209, "Pan" }, { 213, "Mute" }, { 214, "Index 214" },
        { 215, "Program Bank" }, { 217, "Program No." }, { 199, "Index 199" }, { 218, "Index 218" },
        { -3, "Index -3" },
    });

    // Global names cover only 400 to 410; either side is empty.
    expectTexts (GlobalParamName, {
        { 400, "Playing Mode" }, { 404, "AUX 1 Ovr Mod" }, { 408, "Multi Prog No" }, { 410, "RFU Multi" },
        { 399, "" }, { 411, "" },
    });
}

// The value texts read the name table at fixed bases, so every block must
// begin and end where its readers expect it.
TEST (ValueTextFunctions, NameTableBlocksLieAtTheirBases)
{
    // The first and last entry of each block the text functions read, at the index each reader
    // starts from.
    const std::pair<int, const char*> entries[] =
    {
        { 0, "C " }, { 11, "B " }, { 12, "-----" }, { 22, "Stop Wait" }, { 23, "Linear" }, { 31, "Rvrs Crossfade" },
        { 32, "OFF" }, { 44, "Constant" }, { 45, "LOCAL" }, { 51, "USB_MIDI+MIDI+LOCAL" }, { 52, "EQ In/Out" },
        { 66, "EQ Mid3 Width" }, { 67, "Cmp In/Out" }, { 94, "EQ-Cmp Mode" }, { 95, "Playing Mode" },
        { 105, "RFU Multi" }, { 106, "Keys" }, { 115, "1NoteAutoHi" }, { 116, "Played" }, { 124, "Simultaneous" },
        { 125, "Stop" }, { 131, "Float Bipolar" }, { 132, "First" }, { 147, "MissNotes1" }, { 155, "MissNotes9" },
    };

    for (const auto& [index, text] : entries)
    {
        SCOPED_TRACE ("entry " + std::to_string (index));
        ASSERT_NE (ParDesNameTable[(size_t) index], nullptr);
        EXPECT_STREQ (ParDesNameTable[(size_t) index], text);
    }

    // The table has no null entry anywhere, not only at the block ends.
    for (const auto* entry : ParDesNameTable)
        EXPECT_NE (entry, nullptr);
}
