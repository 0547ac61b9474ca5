#include "core/MidiCntrState.h"

// What the instrument plays and sends is not taken in yet: the input port is
// opened and started, and its messages are dropped here.
void MidiCntrState::handleIncomingMidiMessage (juce::MidiInput*, const juce::MidiMessage&) {}

void MidiCntrState::handlePartialSysexMessage (juce::MidiInput*, const juce::uint8*, int, double) {}
