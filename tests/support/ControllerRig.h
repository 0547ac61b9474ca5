#pragma once

#include "core/MidiCntrState.h"
#include "support/ManualClock.h"
#include "support/ScopedTempHome.h"
#include "support/SimulatedMidiSystem.h"

// Writes a ports file naming the input and the output, as the MIDI page leaves it.
void writePortsFile (const ScopedTempHome& home, const juce::String& input, const juce::String& output);

// A machine whose only MIDI devices are the simulated instrument's two ports,
// both named "ZT6 MIDI" and chosen in the ports file, with the plug-in's clock
// driven by hand.
struct InstrumentRig
{
    InstrumentRig();

    ScopedTempHome home;
    ManualClock clock;
    SimulatedInstrument instrument;
    SimulatedMidiSystem midi;
    MidiDeviceSystem::Replacement useMidi { midi };

    // The bytes of every message the instrument received, in order.
    std::vector<std::vector<int>> receivedBytes() const;
};

// A controller on that machine.
struct ControllerRig : InstrumentRig
{
    ControllerRig();

    std::unique_ptr<MidiCntrState> controller;
};
