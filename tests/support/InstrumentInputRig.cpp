/*
 * Feeds messages in from the simulated instrument and reads back what the controller's handler
 * left behind. Each send blocks until the instrument's output has been taken, so the readers that
 * follow see its effects. The editor and host-parameter readers work under the controller's own
 * locks.
 */
#include "support/InstrumentInputRig.h"

#include <stdexcept>

void InstrumentInputRig::waitUntilTaken()
{
    // What the controller sent first reaches the instrument, whose answers are then queued.
    controller->ports->waitUntilSent();

    // Five seconds, given in milliseconds; a time-out throws so the test never reads queues that
    // are still filling.
    if (! instrument.waitUntilSent (5000))
        throw std::runtime_error ("the instrument's messages were not taken within 5 s");
}

void InstrumentInputRig::fromInstrument (const juce::MidiMessage& message)
{
    instrument.send (message);
    waitUntilTaken();
}

void InstrumentInputRig::fromInstrumentBytes (const std::vector<int>& bytes)
{
    instrument.sendBytes (bytes);
    waitUntilTaken();
}

void InstrumentInputRig::partialFlushFromInstrument()
{
    instrument.sendPartialFlush();
    waitUntilTaken();
}

InstrumentInputRig::Messages InstrumentInputRig::forHost()
{
    Messages messages;

    // Only the first size bytes of each stamped message belong to it; the rest of its buffer is
    // left out.
    for (const auto& message : controller->hostBound.takeStamped())
        messages.emplace_back (message.bytes.begin(), message.bytes.begin() + message.size);

    return messages;
}

juce::Array<int> InstrumentInputRig::editorWords()
{
    // Both editor queues are read under the one lock the controller keeps for them.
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

    // Rows and values are parallel arrays, paired by index while the lock is held so that neither
    // can change between the two reads.
    for (int i = 0; i < controller->hostParamRows.size(); ++i)
        pairs.push_back ({ controller->hostParamRows[i], controller->hostParamValues[i] });

    return pairs;
}

std::vector<int> InstrumentInputRig::assembly()
{
    return { controller->sysexAssembly.begin(), controller->sysexAssembly.end() };
}
