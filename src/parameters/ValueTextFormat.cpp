/*
 * Provides the number texts shared by the format functions. The tenths forms split a value into a
 * sign and an unsigned magnitude, so that even the lowest 64-bit value is converted without
 * overflow. Both forms then print the whole and tenth digits from that magnitude: shortestTenths
 * turns -195 into "-19.5" and 20 into "2".
 */
#include "parameters/ValueTextFormat.h"
#include "parameters/ParDes.h"

namespace ValueTextFormat
{
    juce::String number (juce::int64 value)
    {
        return juce::String (value);
    }

    juce::String numberWithUnit (juce::int64 value, const char* unit)
    {
        return juce::String (value) + unit;
    }

    juce::String zeroOrOther (int value, const char* zeroText, const char* otherText)
    {
        return value == 0 ? zeroText : otherText;
    }

    namespace
    {
        // "-" for a negative amount, so that -0.5 keeps its sign although its whole part is 0.
        juce::String sign (juce::int64 tenths)
        {
            return tenths < 0 ? "-" : "";
        }

        juce::uint64 magnitude (juce::int64 tenths)
        {
            // Unsigned subtraction wraps by rule, so the lowest value yields its true size.
            return tenths < 0 ? 0 - (juce::uint64) tenths : (juce::uint64) tenths;
        }
    }

    juce::String fixedTenths (juce::int64 tenths)
    {
        const auto m = magnitude (tenths);
        return sign (tenths) + juce::String (m / 10) + "." + juce::String (m % 10);
    }

    juce::String shortestTenths (juce::int64 tenths)
    {
        const auto m = magnitude (tenths);

        if (m % 10 == 0)
            return sign (tenths) + juce::String (m / 10);

        return sign (tenths) + juce::String (m / 10) + "." + juce::String (m % 10);
    }

    juce::String tableName (int value, int firstValue, int lastValue, int firstEntry)
    {
        if (value < firstValue || value > lastValue)
            return {};

        // With firstValue 0 and firstEntry 106, value 3 reads entry 109. An entry past the table
        // gives the empty text.
        const auto entry = firstEntry + (value - firstValue);
        return juce::isPositiveAndBelow (entry, parDesNameCount) ? juce::String (ParDesNameTable[(size_t) entry])
                                                                 : juce::String();
    }
}
