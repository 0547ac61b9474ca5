// Units and modes of the display-format codes 100..299, 500..519 and 744..784.
#include "parameters/ParamFormatText.h"
#include "parameters/ParDes.h"
#include "parameters/ValueTextFormat.h"

using namespace ValueTextFormat;

namespace
{
    // The instrument's decibel scale with 96 at 0 dB.
    juce::String decibelsAbove96 (int value)
    {
        // The subtraction runs in 64 bits, so the lowest int cannot overflow: 96 reads "0 dB" and
        // 90 reads "-6 dB".
        return numberWithUnit ((juce::int64) value - 96, " dB");
    }
}

// Codes without a case of their own, 100..102 among them, show the plain number.
juce::String paramFormatText100 (int format, int value)
{
    switch (format)
    {
        case 103: return keysPerSecondText (value);
        case 104: return centsText (value);
        case 105: return controllerNameText (value);

        case 106:
            if (value == 0) return "Fixed";
            if (value == 1) return "+MIDI";
            // Only 0 and 1 are named modes; every other value, negatives included, is a rate.
            return keysPerSecondText (value);

        case 107:
            if (value == 0) return "< 0 >";
            // Negation runs in 64 bits, so the lowest int stays in range: -20 gives "L: 20" and 15
            // gives "R: 15".
            return value < 0 ? "L: " + number (-(juce::int64) value) : "R: " + number (value);

        case 108: return numberWithUnit (value, " dB");

        case 109:
        {
            static const char* const names[] = { "OFF", "Bren 1", "Bren 2" };
            // The list starts at 0, so 1 and 2 are named and 3 falls back to "3 dB"; negative
            // values take the fallback too.
            return listedOr (names, 0, value, [] (int v) { return numberWithUnit (v, " dB"); });
        }

        // These codes give the empty text for every value.
        case 117: case 123: case 124: case 125: case 127:
            return {};

        case 118: case 119:
            return value == 0 ? juce::String ("OFF") : decibelsAbove96 (value);

        case 120: return zeroOrOther (value, "Pre", "Post");
        case 121: return zeroOrOther (value, "A", "B");
        case 122: return zeroOrOther (value, "OFF", "ON");

        case 126:
            if (value == 0) return "dB";
            if (value == 1) return "%";
            // From 2 on, and for negatives, the value is read as a level: 100 gives "4 dB".
            return decibelsAbove96 (value);

        case 130:
            if (value < 0) return "Current";
            if (value == 0) return "Auto";
            return "Channel " + number (value);

        case 131:
            if (value < 0) return "Switch";
            if (value == 0) return "Arp";
            if (value == 1) return "CC Sequencer";
            if (value == 2) return "Note/Chords";
            // From 3 on, the number shown is one less than the value: 3 gives "2".
            return number ((juce::int64) value - 1);

        case 132:
            // The table's note letters carry their blank: "C# 4".
            if (value < 0) return "None";
            // Twelve notes to an octave, with octaves counted from -1: 61 takes table entry 1 and
            // octave 4.
            return juce::String (ParDesNameTable[(size_t) (value % 12)]) + number (value / 12 - 1);

        case 134: return zeroOrOther (value, "Off", "On");

        case 135:
            if (value < 0) return "Per Note";
            if (value == 0) return "Auto";
            return number (value);

        default:
            return number (value);
    }
}

juce::String paramFormatText200 (int format, int value)
{
    // These ranges give the empty text before the switch, so 220 alone between them falls to the
    // plain number.
    if ((format >= 216 && format <= 219) || (format >= 221 && format <= 240))
        return {};

    switch (format)
    {
        case 204: case 254: case 259:
            return centsText (value);

        case 206: case 260:
            return zeroOrOther (value, "OFF", "ON");

        case 207: case 255:
            return numberWithUnit (value, " ST");

        case 209: case 210: case 211: case 212: case 213: case 214: case 243: case 249: case 252:
            return controllerNameText (value);

        case 245: return numberWithUnit (value, " dB");
        case 256: return numberWithUnit (value, " ct");
        case 261: return zeroOrOther (value, "Pre", "Post");

        case 202: case 203: case 205: case 208: case 242: case 244: case 246: case 247: case 248:
        case 250: case 251: case 253: case 257: case 258: case 263:
            return {};

        default:
            return number (value);
    }
}

juce::String paramFormatText500 (int format, int value)
{
    switch (format)
    {
        case 500: return zeroOrOther (value, "OFF", "ON");
        // Values 0..9 read table entries 106..115, and any other value gives the empty text.
        case 501: return tableName (value, 0, 9, 106);
        case 502: return tableName (value, 0, 8, 116);
        case 504: return "1/" + number (value);

        case 505:
        {
            static const char* const names[] = { "Off", "Classic", "Step Sequencer" };
            // The list starts at -1, and a value outside -1..1 gives the empty text, not a number.
            return listedText (names, -1, value);
        }

        case 506: return tableName (value, 0, 6, 125);
        case 507: return zeroOrOther (value, "Fixed", "Pattern");

        case 508:
        {
            static const char* const names[] = { "Alg", "Pattern" };
            return listedText (names, 0, value);
        }

        case 509: return numberWithUnit (value, "%");
        case 511: return tableName (value, 0, 23, 132);
        case 512: return numberWithUnit (value, " ST");

        case 513:
        {
            static const char* const names[] =
            {
                "NONE", "NONE", "Long-Short", "Long-2Short", "Long-3Short", "6 Short", "8 Short", "12 Short", "16 Short"
            };
            // The list starts at -1, so -1 and 0 both read "NONE" and 7 reads the last name.
            // Values from 8 on, or below -1, fall back to the number.
            return listedOrNumber (names, -1, value);
        }

        // Every value up to 19, negatives included, reads "System"; from 20 on the value carries "
        // bpm".
        case 515: return value <= 19 ? juce::String ("System") : numberWithUnit (value, " bpm");

        // Hundredths of a beat: 5 is ".05", 25 ".25".
        case 516: return (value < 10 ? ".0" : ".") + number (value);

        case 518: return value < 0 ? juce::String ("NONE") : noteNameText (value);

        case 519:
            // 0 and 1 share "NONE"; from 3 on the value is shown as its number.
            if (value == 0 || value == 1) return "NONE";
            if (value == 2) return "Any Beat";
            return number (value);

        default:
            return number (value);
    }
}

// Only 744 and 777..784 have texts here; 745..776 give the empty text.
juce::String ParamFormatUnits (int format, int value)
{
    switch (format)
    {
        // Banks are stored from 0 and shown from 1.
        case 744: return "Bank " + number ((juce::int64) value + 1);

        case 777: return noteNameText (value);
        case 778: return zeroOrOther (value, "OFF", "ON");
        // Any negative value reads "OFF"; 0 and above are shown as numbers.
        case 779: return value < 0 ? juce::String ("OFF") : number (value);
        case 780: return numberWithUnit (value, " ST");
        case 781: return numberWithUnit (value, " ct");
        case 782: return numberWithUnit (value, "%");
        case 783: return value < 0 ? juce::String ("NONE") : number (value);
        case 784: return numberWithUnit (value, " dB");

        default:
            return {};
    }
}
