/*
 * Simulates a machine's MIDI devices for tests: devices are listed and opened by identifier, and
 * opening yields a port bound to the device's SimulatedInstrument, if it has one. An output port
 * hands each event to the instrument's MIDI in with its due millisecond, and an input port
 * attaches its callback to the instrument's MIDI out while started. Each open raises a
 * per-identifier count that the port's destructor lowers again, so the system must outlive every
 * port it opens. All device and count state is guarded by one lock.
 */
#include "support/SimulatedMidiSystem.h"

class SimulatedMidiSystem::InputPort final : public MidiInputPort
{
public:
    InputPort (SimulatedMidiSystem& ownerSystem, const juce::String& deviceIdentifier,
               SimulatedInstrument* sendingInstrument, juce::MidiInputCallback& listener)
        : system (ownerSystem), identifier (deviceIdentifier), instrument (sendingInstrument), callback (listener) {}

    // Stopping first means the instrument has stopped calling the callback before the port counts
    // as closed.
    ~InputPort() override
    {
        stop();
        system.portClosed (identifier);
    }

    void start() override
    {
        // A device with no instrument gives a port that starts and stops without effect.
        if (instrument != nullptr)
            instrument->connect (callback);
    }

    void stop() override
    {
        if (instrument != nullptr)
            instrument->disconnect (callback);
    }

private:
    SimulatedMidiSystem& system;
    juce::String identifier;
    SimulatedInstrument* instrument;
    juce::MidiInputCallback& callback;
};

class SimulatedMidiSystem::OutputPort final : public MidiOutputPort
{
public:
    OutputPort (SimulatedMidiSystem& ownerSystem, const juce::String& deviceIdentifier, SimulatedInstrument* receiver)
        : system (ownerSystem), identifier (deviceIdentifier), instrument (receiver) {}

    ~OutputPort() override { system.portClosed (identifier); }

    // Each event reaches the instrument when it is due: the start time plus its
    // sample position at the given rate.
    void sendBlockOfMessages (const juce::MidiBuffer& block, double startMs, double samplesPerSecond) override
    {
        // Events sent to an output with no instrument are dropped.
        if (instrument == nullptr)
            return;

        // The due time is the start plus the sample offset in milliseconds; for example startMs
        // 1000, sample 480 at 48000 per second gives 1010.
        for (const auto event : block)
            instrument->receive (event.getMessage(), startMs + event.samplePosition * 1000.0 / samplesPerSecond);
    }

private:
    SimulatedMidiSystem& system;
    juce::String identifier;
    SimulatedInstrument* instrument;
};

//==============================================================================
juce::String SimulatedMidiSystem::addDevice (bool isInput, const juce::String& name, SimulatedInstrument* instrument)
{
    const juce::ScopedLock sl (lock);
    // One counter serves both directions and is never reset, so identifiers are not reused after
    // removal: an input then an output give "sim-in-1" and "sim-out-2".
    const auto identifier = (isInput ? "sim-in-" : "sim-out-") + juce::String (nextIdentifier++);
    devices.push_back ({ { name, identifier }, isInput, instrument, false });
    return identifier;
}

void SimulatedMidiSystem::removeDevice (const juce::String& identifier)
{
    const juce::ScopedLock sl (lock);
    // Ports already open keep their instrument pointer; only later opens of this identifier fail
    // to find it.
    devices.erase (std::remove_if (devices.begin(), devices.end(),
                                   [&] (const Device& d) { return d.info.identifier == identifier; }),
                   devices.end());
}

void SimulatedMidiSystem::refuseToOpen (const juce::String& identifier)
{
    const juce::ScopedLock sl (lock);

    for (auto& device : devices)
        if (device.info.identifier == identifier)
            device.refusesToOpen = true;
}

int SimulatedMidiSystem::openPortCount (const juce::String& identifier) const
{
    const juce::ScopedLock sl (lock);
    const auto found = openPorts.find (identifier);
    // An identifier never opened counts as 0.
    return found != openPorts.end() ? found->second : 0;
}

// Takes no lock itself; every caller already holds it.
const SimulatedMidiSystem::Device* SimulatedMidiSystem::find (const juce::String& identifier) const
{
    for (const auto& device : devices)
        if (device.info.identifier == identifier)
            return &device;

    return nullptr;
}

void SimulatedMidiSystem::portClosed (const juce::String& identifier)
{
    const juce::ScopedLock sl (lock);
    // Called from port destructors, under the same lock as opening.
    --openPorts[identifier];
}

//==============================================================================
juce::Array<juce::MidiDeviceInfo> SimulatedMidiSystem::availableDevices (bool isInput)
{
    const juce::ScopedLock sl (lock);
    juce::Array<juce::MidiDeviceInfo> list;

    for (const auto& device : devices)
        if (device.isInput == isInput)
            list.add (device.info);

    return list;
}

std::unique_ptr<MidiInputPort> SimulatedMidiSystem::openInput (const juce::String& identifier,
                                                               juce::MidiInputCallback& callback)
{
    const juce::ScopedLock sl (lock);
    const auto* device = find (identifier);

    // Unknown identifiers, the wrong direction and refusing devices all give nullptr and leave the
    // count unchanged.
    if (device == nullptr || ! device->isInput || device->refusesToOpen)
        return nullptr;

    ++openPorts[identifier];
    return std::make_unique<InputPort> (*this, identifier, device->instrument, callback);
}

std::unique_ptr<MidiOutputPort> SimulatedMidiSystem::openOutput (const juce::String& identifier)
{
    const juce::ScopedLock sl (lock);
    const auto* device = find (identifier);

    if (device == nullptr || device->isInput || device->refusesToOpen)
        return nullptr;

    ++openPorts[identifier];
    return std::make_unique<OutputPort> (*this, identifier, device->instrument);
}
