/*
 * Turns raw parameter values into display text for note names, key rates, cents, milliseconds, and
 * the names of channel-strip and global parameters. Each function maps one int to a string and
 * keeps no state between calls; some read piecewise scales or name lists, others use a formula,
 * and choiceAndScaleText uses noteNameText and millisecondsText for several of its codes.
 */
#include "parameters/ParDes.h"
#include "parameters/ValueTextFormat.h"

using namespace ValueTextFormat;

juce::String noteNameText (int key)
{
    static const char* const letters[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };

    // The remainder keeps the key's sign: a key below 0 that is no whole octave
    // down has no letters, only its octave.
    const auto remainder = key % 12;
    // Worked: 61 has remainder 1, C#, and octave 61 / 12 - 1 = 4, giving C#4; -1 has remainder -1,
    // so no letters, and octave 0 - 1, giving -1; -12 has remainder 0 and reads C-2.
    const juce::String name = remainder >= 0 ? letters[remainder] : "";
    return name + number ((juce::int64) (key / 12) - 1);
}

juce::String keysPerSecondText (int value)
{
    // In tenths of a key per second.
    static constexpr Segment scale[] =
    {
        { lowest, 20,  2,    10,    0   },
        { 21,     22,  3,    50,    20  },
        { 23,     31,  5,    60,    23  },
        { 32,     47,  10,   100,   31  },
        { 48,     59,  20,   260,   47  },
        { 60,     61,  30,   530,   60  },
        { 62,     70,  50,   600,   62  },
        { 71,     86,  100,  1000,  70  },
        { 87,     98,  200,  2800,  87  },
        { 99,     100, 300,  5300,  99  },
        { 101,    109, 500,  6000,  101 },
        { 110,    125, 1000, 11000, 110 },
        { 126,    127, 2000, 28000, 126 },
    };

    const auto tenths = piecewise (scale, value);
    return tenths ? fixedTenths (*tenths) + " Key/s" : juce::String();
}

juce::String centsText (int value)
{
    // The two sides are not mirror images; the instrument's own scale.
    static constexpr Segment scale[] =
    {
        { -19,    19,   1,   0,      0    },
        { 20,     34,   2,   -18,    0    },
        { 35,     45,   5,   -120,   0    },
        { 46,     55,   10,  -350,   0    },
        { 56,     65,   20,  -900,   0    },
        { 66,     77,   50,  -2850,  0    },
        { 78,     117,  100, -6700,  0    },
        { 118,    118,  0,   5300,   0    },
        { 119,    121,  500, -54000, 0    },
        { 122,    122,  0,   6700,   0    },
        { 123,    123,  0,   7200,   0    },
        { -34,    -20,  2,   20,     0    },
        { -44,    -35,  5,   125,    0    },
        { -54,    -45,  10,  350,    0    },
        { -64,    -55,  20,  900,    0    },
        { -76,    -65,  50,  2850,   0    },
        { -117,   -77,  100, 6700,   0    },
        { -118,   -118, 0,   -5300,  0    },
        { lowest, -119, 500, -7200,  -123 },
    };

    const auto cents = piecewise (scale, value);
    return cents ? numberWithUnit (*cents, " ct") : juce::String();
}

juce::String millisecondsText (int value)
{
    if (value < 0 || value > 255)
        return {};

    if (value < 100)
        return shortestTenths (value) + " mS";

    // Values 100..189 run from 10 to 99 ms in steps of 1, and 190..255 from 100 to 230 ms in steps
    // of 2, so the two pieces meet without a gap.
    return numberWithUnit (value < 190 ? value - 90 : 2 * value - 280, " mS");
}

juce::String hostParameterName (int code)
{
    static const char* const names[] =
    {
        "Insert", "Insert Out", "FX Alloc", "AUX 1 FXC", "Aux 1 Level", "AUX 1 Out", "AUX 2 FXC",
        "Aux 2 Level", "AUX 2 Out", "Pan", "Level", "Program", "Solo", "Mute", nullptr,
        "Program Bank", "RFU", "Program No."
    };

    if (const auto* name = listedName (names, 200, code))
        return name;

    // Codes outside 200..217, and 214, whose slot is nullptr, show as Index with their number.
    return "Index " + number (code);
}

// Reads the eleven global names that start at index 95 of ParDesNameTable; 400 gives Playing Mode
// and 410 RFU Multi.
juce::String GlobalParamName (int code)
{
    constexpr int firstGlobalName = 95;
    return tableName (code, 400, 410, firstGlobalName);
}
