#pragma once

#include <array>
#include <juce_gui_basics/juce_gui_basics.h>

// The value-text module. Its owners (the object container, the controllers
// panel, key-zone strips) each keep one instance; the texts themselves are the
// free functions below, which keep no state and accept any value.
class ParDes : public juce::Component
{
public:
    ~ParDes() override = default;
};

// Value names read at fixed bases: note letters (0..11, each ending in a blank),
// arpeggiator beats, curves, velocity splits, MIDI routings, master EQ and
// compressor names (52..94), global parameter names (95..105), arpeggiator
// modes, orders, octave modes and timings.
constexpr int parDesNameCount = 156;
extern const std::array<const char*, parDesNameCount> ParDesNameTable;

// Letters and octave of a key number: 60 is "C4", 0 "C-1".
juce::String noteNameText (int key);

// A rate in keys per second, one decimal, " Key/s"; empty above 127.
juce::String keysPerSecondText (int value);

// A pitch amount in cents, " ct"; empty above 123.
juce::String centsText (int value);

// A MIDI controller number, or one of the instrument's control numbers 128..181.
juce::String controllerNameText (int number);

// A time in milliseconds, " mS"; empty outside 0..255.
juce::String millisecondsText (int value);

// One of the instrument's control sources.
juce::String controlSourceText (int number);

// The name of a channel-strip parameter by its name code 200..217.
juce::String hostParameterName (int code);

// The name of a global parameter code 400..410; empty for any other code.
juce::String GlobalParamName (int code);
