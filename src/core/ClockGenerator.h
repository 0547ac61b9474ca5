#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// MIDI clock and transport state that follows the host's play head.
struct ClockGenerator
{
    bool clockOn = true;
    bool running = false;
    double lastClockPosition = -999.0;   // quarter notes
    double jumpTolerance = 0.001;        // seconds
    double resumePosition = 0.0;         // quarter notes
    juce::uint8 pending = 0;

    juce::MidiMessage clockMessage       { 0xF8 };
    juce::MidiMessage continueMessage    { 0xFB };
    juce::MidiMessage stopMessage        { 0xFC };
    juce::MidiMessage songPositionMessage { 0xF2, 0x00, 0x00 };
};
