/*
 * Picks the text function by the range of the format code, testing bounds from low to high so each
 * branch only sees codes above the last limit. Codes 600..743 and from 785 on give the empty text.
 */
#include "parameters/ParamFormatText.h"
#include "parameters/ValueTextFormat.h"

using namespace ValueTextFormat;

juce::String paramFormatText (int format, int value)
{
    if (format <= 99)  return number (value);
    if (format <= 199) return paramFormatText100 (format, value);
    if (format <= 299) return paramFormatText200 (format, value);
    if (format <= 399) return choiceAndScaleText (format, value);

    if (format == 400)
    {
        static const char* const playingModes[] = { "NONE", "PROGRAM", "MULTI" };
        // 0 reads "NONE", 1 "PROGRAM" and 2 "MULTI"; any other value is shown as its number.
        return listedOrNumber (playingModes, 0, value);
    }

    if (format <= 499) return number (value);
    if (format <= 519) return paramFormatText500 (format, value);
    if (format <= 599) return number (value);
    if (format <= 743) return {};
    if (format <= 784) return ParamFormatUnits (format, value);
    return {};
}
