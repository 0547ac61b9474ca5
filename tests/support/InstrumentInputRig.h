#pragma once

#include "support/ControllerRig.h"

// A controller listening to the simulated instrument, with what the handler
// leaves behind read back as plain lists.
struct InstrumentInputRig : ControllerRig
{
    using Messages = std::vector<std::vector<int>>;

    MidiCntrState& state() { return *controller; }

    // Sends from the instrument's own thread and waits until the controller has
    // taken it (throws when it has not within 5 s).
    void waitUntilTaken();
    void fromInstrument (const juce::MidiMessage& message);
    void fromInstrument (std::initializer_list<int> bytes) { fromInstrumentBytes (bytes); }
    void fromInstrumentBytes (const std::vector<int>& bytes);
    void partialFlushFromInstrument();

    // What waits for the host, taken as the next audio block takes it.
    Messages forHost();
    juce::Array<int> editorWords();
    juce::Array<juce::int64> parameterEchoes();
    std::vector<std::pair<int, int>> queuedForHost();
    std::vector<int> assembly();
};
