// Display types 300..399: the instrument's two-state and list parameters, its
// time, frequency, ratio and level scales.
#include <cmath>

#include "parameters/ParamFormatText.h"
#include "parameters/ParDes.h"
#include "parameters/ValueTextFormat.h"

using namespace ValueTextFormat;

namespace
{
    // Switch choices: negative values below -1 mean per key, -1 the code's own word.
    juce::String perKeyText (int value, const char* minusOneText, const char* zeroText, const char* oneText)
    {
        if (value <= -2) return "PER KEY";
        if (value == -1) return minusOneText;
        if (value == 0)  return zeroText;
        if (value == 1)  return oneText;
        return number (value);
    }

    // Curve choices are switch choices whose -1 is "NONE" and whose 2..9 are
    // the curves from "Compress" on.
    juce::String curveText (int value, const char* zeroText, const char* oneText)
    {
        // This range must be tested before perKeyText, which would print 2..9 as bare numbers; -1,
        // 0 and 1 still take its words, with -1 fixed to NONE.
        if (value >= 2 && value <= 9)
            return tableName (value, 2, 9, 24);

        return perKeyText (value, "NONE", zeroText, oneText);
    }

    juce::String millisecondsScale (int value)
    {
        // Two pieces overlap in their results: 102 gives 144, 103 gives 140.
        static constexpr Segment scale[] =
        {
            { 0,   59,  1,   0,      0 },
            { 60,  102, 2,   -60,    0 },
            { 103, 174, 5,   -375,   0 },
            { 175, 224, 10,  -1250,  0 },
            { 225, 244, 50,  -10250, 0 },
            { 245, 255, 100, -22500, 0 },
        };

        const auto ms = piecewise (scale, value);
        // When piecewise returns nothing for the value, the text is empty.
        return ms ? numberWithUnit (*ms, " mS") : juce::String();
    }

    juce::String secondsScale (int value)
    {
        // Values 0..24 are listed one by one because their times do not follow one step, 0 and 1
        // both reading 0.010; from 25 on the time is computed below.
        static const char* const shortTimes[] =
        {
            "0.010", "0.010", "0.011", "0.013", "0.014", "0.015", "0.015", "0.016", "0.018", "0.019",
            "0.020", "0.021", "0.024", "0.025", "0.028", "0.030", "0.031", "0.034", "0.035", "0.038",
            "0.040", "0.041", "0.044", "0.045", "0.048"
        };

        if (const auto* text = listedName (shortTimes, 0, value))
            return text;

        // Values under 25 that the list does not name, and anything above 151, have no time and
        // give empty text.
        if (value < 25 || value > 151)
            return {};

        // Thousandths of a second; the shorter times show three decimals, the rest two.
        const juce::int64 thousandths = value <= 34 ? 50 + 5 * (value - 25)
                                      : value <= 44 ? 100 + 10 * (value - 35)
                                      : value <= 59 ? 200 + 20 * (value - 45)
                                                    : 500 + 50 * (value - 60);
        // The whole seconds come first, then the remainder in thousandths: value 30 gives 50 + 5 ×
        // 5 = 75 thousandths, whole part "0." and remainder 75.
        const auto whole = juce::String (thousandths / 1000) + ".";
        const auto fraction = thousandths % 1000;

        // Up to value 34, which is 95 thousandths, all three digits show, padded with zeros, so 75
        // reads 0.075.
        if (value <= 34)
            return whole + juce::String (fraction).paddedLeft ('0', 3);

        // Longer times drop the last digit, which is always zero from value 35 on because every
        // step and base there is a multiple of 10: value 60 gives 500 thousandths, shown 0.50, and
        // value 151 gives 500 + 50 × 91 = 5050, shown 5.05.
        return whole + juce::String (fraction / 10).paddedLeft ('0', 2);
    }

    juce::String frequencyScale (int value)
    {
        // This band must be tested before the next check, which would otherwise turn -20..-3 into
        // 0 Hz.
        if (value >= -20 && value <= -3)
            return "8 Hz";

        // Only values below -20 or above 127 are caught here.
        if (value < -2 || value > 127)
            return "0 Hz";

        // -2 is the only negative value with its own text; -1 falls through to the formula, 440 ×
        // 2^(-58/12) ≈ 15.43, shown as 15 Hz.
        if (value == -2)
            return "14 Hz";

        // The equal-tempered frequency of key value + 12, A at value 57 being 440 Hz.
        const auto hertz = std::lround (440.0 * std::pow (2.0, (value - 57) / 12.0));
        // Value 69 gives 440 × 2 = 880 Hz, and value 0 gives 440 × 2^(-57/12) ≈ 16.35, rounded to
        // 16 Hz.
        return numberWithUnit (hertz, " Hz");
    }

    juce::String ratioScale (int value)
    {
        // Values 85..89 read from this list, 85 being 20.0:1 and 89 INF; any other value goes on
        // to the tenths table.
        static const char* const highRatios[] = { "20.0:1", "30.0:1", "50.0:1", "100.0:1", "INF" };

        if (const auto* text = listedName (highRatios, 85, value))
            return text;

        static constexpr Segment tenths[] =
        {
            { 0,  39, 1, 10,  0  },
            { 40, 64, 2, 50,  40 },
            { 65, 84, 5, 100, 65 },
        };

        const auto ratio = piecewise (tenths, value);
        // When piecewise finds nothing for the value, the text is empty rather than a ratio.
        return ratio ? shortestTenths (*ratio) + ":1" : juce::String();
    }

    juce::String levelScale (int value)
    {
        // -128 is the only value with a word; every other value becomes tenths of a decibel for
        // fixedTenths.
        if (value == -128)
            return "OFF";

        // Whole decibels from -79 to -48 below -95, half decibels everywhere else.
        const auto tenths = value >= -127 && value <= -96 ? ((juce::int64) value + 48) * 10
                                                          : (juce::int64) value * 5;
        // Worked: -100 lies in the whole-decibel band, (-100 + 48) × 10 = -520 tenths, while -95
        // is just past it, -95 × 5 = -475 tenths, so the scale climbs from -48 dB at -96 to -47.5
        // dB at -95. The 64-bit arithmetic keeps value × 5 from overflowing at the ends of int.
        return fixedTenths (tenths) + " dB";
    }

    // Slots 1..16 are riffs and 18..33 arpeggiators counted from 1, so 18 reads Arp 1 and 33 Arp
    // 16; values outside 0..35 give empty text.
    juce::String slotChoiceText (int value)
    {
        if (value == 0)  return "First Available";
        if (value >= 1 && value <= 16)  return "Riff " + number (value);
        if (value == 17) return "Main Seq.";
        if (value >= 18 && value <= 33) return "Arp " + number (value - 17);
        if (value == 34) return "First Riff Avl";
        if (value == 35) return "First Arp Avl";
        return {};
    }

    // Every value of 0 or less reads None; 1..16 are ports with local and MIDI output and 17..32
    // the same port numbers MIDI only, so 20 shows port 4 MIDI; values above 34 give empty text.
    juce::String portChoiceText (int value)
    {
        if (value <= 0)  return "None";
        if (value <= 16) return number (value) + " Local + MIDI";
        if (value <= 32) return number (value - 16) + " MIDI";
        if (value == 33) return "Any Local + MIDI";
        if (value == 34) return "Any MIDI";
        return {};
    }

    // Codes whose value shows as a bare number. choiceAndScaleText tests these before its switch,
    // so a case added there for one of these codes would never run.
    bool isPlainNumberCode (int format)
    {
        switch (format)
        {
            case 300: case 301: case 302: case 316: case 322: case 323: case 325: case 326: case 334:
            case 335: case 360: case 361: case 362: case 374:
                return true;

            default:
                return (format >= 345 && format <= 351) || (format >= 386 && format <= 399);
        }
    }
}

// Chooses a value's text by its display code: plain-number codes first, then one case per code
// that names, scales or lists the value, and empty text for a code without a case. The value
// reaches each helper unchanged except where a case adds 1 or tests a sign.
juce::String choiceAndScaleText (int format, int value)
{
    if (isPlainNumberCode (format))
        return number (value);

    switch (format)
    {
        case 319: case 337: return controllerNameText (value);
        case 381: return controlSourceText (value);
        case 306: return millisecondsText (value);
        case 331: return numberWithUnit (value, " ST");
        case 333: case 366: return numberWithUnit (value, "%");
        case 359: return numberWithUnit (value, " bpm");
        case 356: return "1/" + number (value);
        // The 64-bit sum keeps value + 1 from overflowing at the top of int; value 0 shows as
        // channel 1.
        case 324: return "Channel " + number ((juce::int64) value + 1);

        case 303:
        {
            static const char* const names[] = { "MASTER", "MULTI" };
            // Values 0 and 1 take the listed names and any other value is handed to
            // millisecondsText; codes 304 and 305 follow the same pattern.
            return listedOr (names, 0, value, millisecondsText);
        }
        case 304:
        {
            static const char* const names[] = { "EQ=>Compressor", "Compressor=>EQ" };
            return listedOr (names, 0, value, millisecondsText);
        }
        case 305:
        {
            static const char* const names[] = { "Master FX Enabled", "Master FX Bypassed" };
            return listedOr (names, 0, value, millisecondsText);
        }
        case 312:
        {
            static const char* const names[] = { "OUT", "IN", "RIGHT" };
            return listedText (names, 0, value);
        }
        case 313:
        {
            static const char* const names[] = { "L+R", "LEFT", "RIGHT" };
            return listedText (names, 0, value);
        }
        case 314:
        {
            static const char* const names[] = { "(L + R) / 2", "LEFT", "RIGHT" };
            return listedText (names, 0, value);
        }
        case 315:
        {
            static const char* const names[] = { "N", "(Y)", "Y" };
            return listedText (names, 0, value);
        }
        case 317:
        {
            static const char* const names[] = { "Auto", "A", "B" };
            return listedText (names, 0, value);
        }
        case 318:
        {
            static const char* const names[] = { "NO", "YES" };
            return listedOr (names, 0, value, controllerNameText);
        }
        case 320:
        {
            static const char* const names[] = { "Zone Mutes ", "HX7 Control", "Once" };
            return listedText (names, 0, value);
        }
        case 321:
        {
            static const char* const names[] = { "None", "Forever", "Once" };
            return listedText (names, 0, value);
        }
        case 327:
        {
            // This list starts at value 1: 1 Muted, 2 Active, 5 Solo + Muted, 6 Solo, with nullptr
            // in the slots for 3 and 4.
            static const char* const names[] = { "Muted", "Active", nullptr, nullptr, "Solo + Muted", "Solo" };
            return listedText (names, 1, value);
        }
        case 329:
        {
            static const char* const names[] = { "---", "Ctl 0", "Ctl 32", "Ctl 0/32", "R7400" };
            return listedText (names, 0, value);
        }
        case 365: return zeroOrOther (value, "OFF", "ON");
        case 368:
        {
            static const char* const names[] = { "Internal", "External" };
            return listedText (names, 0, value);
        }
        case 371:
        {
            static const char* const names[] = { "This Zone", "All Zones", "PRE" };
            return listedText (names, 0, value);
        }
        case 372:
        {
            static const char* const names[] = { "Start/Stop", "One Shot", "PRE" };
            return listedText (names, 0, value);
        }
        case 373:
        {
            static const char* const names[] = { "Parameter", "Controller", "PRE" };
            return listedText (names, 0, value);
        }
        case 375:
        {
            static const char* const names[] = { "PRG", "POST", "PRE" };
            return listedText (names, 0, value);
        }
        case 385: return zeroOrOther (value, "Traditional", "Fixed");
        case 380:
        {
            static const char* const names[] = { "SEQUENCE", "MULTI", "EXTERNAL" };
            // Here the list starts at -2, so -2, -1 and 0 name the three sources and every other
            // value reads BPM.
            return listedOr (names, -2, value, [] (int) { return juce::String ("BPM"); });
        }

        // Each code reads a block of ParDesNameTable whose size matches its value range: 328 the
        // seven MIDI routings at 45, 332 the thirteen velocity splits at 32, 336 the nine curves
        // at 23 and 357 the eleven arpeggiator start beats at 12.
        case 328: return tableName (value, 1, 7, 45);
        case 332: return tableName (value, 0, 12, 32);
        case 336: return tableName (value, 1, 9, 23);
        case 357: return tableName (value, 0, 10, 12);

        // Codes 330, 364 and 358 put a word only on -1 and show other negatives as numbers, while
        // 354, 363, 352 and 353 put a word on every negative value.
        case 330: return value == -1 ? juce::String ("NONE") : number (value);
        case 354: return value < 0 ? juce::String ("NONE") : number (value);
        case 363: return value < 0 ? juce::String ("NONE") : noteNameText (value);
        case 364: return value == -1 ? juce::String ("PRG") : number (value);
        case 358: return value == -1 ? juce::String ("ALL") : number ((juce::int64) value + 1);
        case 352: return value < 0 ? juce::String ("PROG") : numberWithUnit (value, " ST");
        case 353: return value < 0 ? juce::String ("PROG") : numberWithUnit (value, " ct");
        case 370: return value == 0 ? juce::String ("AUTO") : number (value);
        // Only 0 reads OFF; any other value, negative ones too, is shown after Arp.
        case 344: return value == 0 ? juce::String ("OFF") : "Arp " + number (value);

        case 339: return curveText (value, "Absolute", "Relative");
        case 340: return curveText (value, "One Section", "Three Sections");
        case 377: return curveText (value, "Momentary", "Linear");
        case 378: return perKeyText (value, "NONE", "Momentary", "Toggled");
        case 379: return perKeyText (value, "NONE", "OFF", "ON");
        case 382: return perKeyText (value, "OFF", "MIDI CC", "Chord");

        // Unlike perKeyText, every negative value here, -1 included, reads PER KEY, and values
        // from 2 up show as numbers.
        case 383:
            if (value < 0)  return "PER KEY";
            if (value == 0) return "Both";
            if (value == 1) return "Only SW";
            return number (value);

        // Any negative value reads PER KEY, 0 reads AUTO and every positive value shows as a
        // number.
        case 384:
            if (value < 0)  return "PER KEY";
            if (value == 0) return "AUTO";
            return number (value);

        case 355: return slotChoiceText (value);
        case 376: return portChoiceText (value);
        case 307: return millisecondsScale (value);
        case 308: return secondsScale (value);
        case 309: return frequencyScale (value);
        case 310: return ratioScale (value);
        case 311: return levelScale (value);

        // 338, 341, 342, 343, 367, 369
        default:
            // The codes named above and any code without a case, inside or outside 300..399, get
            // empty text.
            return {};
    }
}
