#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

// MIDI clock and transport for the instrument, following the host's play head
// one block behind: clock ticks (24 per quarter note), Song Position in
// sixteenths rounded up, Continue at the next sixteenth after a relocation or
// a start, Stop when the host stops, relocates or is about to loop. Start is
// never sent: the instrument always continues from the position it was given.
struct ClockGenerator
{
    // Adds this block's transport and clock messages to `out`, from the host
    // position copied at the end of the previous block.
    void follow (const juce::AudioPlayHead::CurrentPositionInfo& position, double sampleRate, int numSamples,
                 juce::MidiBuffer& out);

    static constexpr juce::uint8 continuePending = 2;
    static constexpr juce::uint8 loopStopSent = 1;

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
