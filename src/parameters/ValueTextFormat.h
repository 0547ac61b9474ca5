#pragma once

#include <limits>
#include <optional>
#include <juce_core/juce_core.h>

// Number forms shared by the value texts. Arithmetic runs in 64 bits so that
// no value of the 32-bit range can overflow on its way to a text.
namespace ValueTextFormat
{
    constexpr int lowest  = std::numeric_limits<int>::min();
    constexpr int highest = std::numeric_limits<int>::max();

    // Signed decimal, no plus sign, no leading zeros.
    juce::String number (juce::int64 value);

    // The number followed by a unit, written with its own separator (" dB", "%").
    juce::String numberWithUnit (juce::int64 value, const char* unit);

    // zeroText for 0, otherText for every other value.
    juce::String zeroOrOther (int value, const char* zeroText, const char* otherText);

    // Tenths in fixed notation with one decimal: -5 gives "-0.5", 53 "5.3".
    juce::String fixedTenths (juce::int64 tenths);

    // Tenths in their shortest form: 10 gives "1", 195 "19.5".
    juce::String shortestTenths (juce::int64 tenths);

    // One straight piece of a piecewise scale: for first <= v <= last the result
    // is offset + slope * (v - origin).
    struct Segment
    {
        int first, last;
        juce::int64 slope, offset;
        int origin;
    };

    // The result of the piece that holds v, or nothing when no piece holds it.
    template <size_t count>
    std::optional<juce::int64> piecewise (const Segment (&segments)[count], int v)
    {
        for (const auto& s : segments)
            if (v >= s.first && v <= s.last)
                return s.offset + s.slope * ((juce::int64) v - s.origin);

        return std::nullopt;
    }

    // ParDesNameTable's entry firstEntry + (value - firstValue) for a value in
    // firstValue..lastValue, else the empty text.
    juce::String tableName (int value, int firstValue, int lastValue, int firstEntry);

    // The name of a list whose index 0 is firstValue; null outside the list or
    // where the list holds no name.
    template <size_t count>
    const char* listedName (const char* const (&names)[count], int firstValue, int value)
    {
        const auto index = (juce::int64) value - firstValue;
        return index >= 0 && index < (juce::int64) count ? names[index] : nullptr;
    }

    // The listed name as text, or the empty text.
    template <size_t count>
    juce::String listedText (const char* const (&names)[count], int firstValue, int value)
    {
        const auto* name = listedName (names, firstValue, value);
        return name != nullptr ? juce::String (name) : juce::String();
    }

    // The listed name, else the fallback's text of the value.
    template <size_t count, typename Fallback>
    juce::String listedOr (const char* const (&names)[count], int firstValue, int value, Fallback&& fallback)
    {
        const auto* name = listedName (names, firstValue, value);
        return name != nullptr ? juce::String (name) : fallback (value);
    }

    // The listed name, else the plain number.
    template <size_t count>
    juce::String listedOrNumber (const char* const (&names)[count], int firstValue, int value)
    {
        return listedOr (names, firstValue, value, [] (int v) { return number (v); });
    }
}
