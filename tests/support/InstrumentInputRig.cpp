#include "support/InstrumentInputRig.h"

#include <gtest/gtest.h>

void InstrumentInputRig::fromInstrument (const juce::MidiMessage& message)
{
    instrument.send (message);
    EXPECT_TRUE (instrument.waitUntilSent (5000));
}

void InstrumentInputRig::fromInstrument (std::initializer_list<int> bytes)
{
    instrument.send (bytes);
    EXPECT_TRUE (instrument.waitUntilSent (5000));
}

void InstrumentInputRig::partialFlushFromInstrument()
{
    instrument.sendPartialFlush();
    EXPECT_TRUE (instrument.waitUntilSent (5000));
}

InstrumentInputRig::Messages InstrumentInputRig::forHost()
{
    Messages messages;
    const juce::ScopedLock lock (controller->midiLock);

    for (const auto metadata : controller->hostMidiOut)
        messages.emplace_back (metadata.data, metadata.data + metadata.numBytes);

    return messages;
}

juce::Array<int> InstrumentInputRig::editorWords()
{
    const juce::ScopedLock lock (controller->editorQueueLock);
    return controller->guiEvents.takeAll();
}

juce::Array<juce::int64> InstrumentInputRig::parameterEchoes()
{
    const juce::ScopedLock lock (controller->editorQueueLock);
    return controller->paramEvents.takeAll();
}

std::vector<std::pair<int, int>> InstrumentInputRig::queuedForHost()
{
    std::vector<std::pair<int, int>> pairs;
    const juce::ScopedLock lock (controller->hostParamLock);

    for (int i = 0; i < controller->hostParamRows.size(); ++i)
        pairs.push_back ({ controller->hostParamRows[i], controller->hostParamValues[i] });

    return pairs;
}

std::vector<int> InstrumentInputRig::assembly()
{
    return { controller->sysexAssembly.begin(), controller->sysexAssembly.end() };
}
