#pragma once

#include <juce_core/juce_core.h>

// Texts of the display-format codes that need no object store. Each accepts
// any value; a code without an entry of its own gives the text of its range.

// The text of any code below 2001, chosen by the code's range. Codes from 2001
// on name objects and are the object container's to answer.
juce::String paramFormatText (int format, int value);

// Units and modes, codes 100..199.
juce::String paramFormatText100 (int format, int value);

// Units and modes, codes 200..299.
juce::String paramFormatText200 (int format, int value);

// Display types, codes 300..399: switch and list choices, time, frequency, ratio and level scales.
juce::String choiceAndScaleText (int format, int value);

// Arpeggiator and velocity modes, codes 500..519.
juce::String paramFormatText500 (int format, int value);

// Units, codes 744..784.
juce::String ParamFormatUnits (int format, int value);
