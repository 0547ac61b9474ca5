/*
 * Builds the simulated machine: a ports file in the temporary home chooses the instrument's two
 * ports, both registered under one name, and ControllerRig adds a controller on it.
 */
#include "support/ControllerRig.h"

#include "core/PortsFile.h"

void writePortsFile (const ScopedTempHome& home, const juce::String& input, const juce::String& output)
{
    home.pluginFolder().createDirectory();
    const auto bytes = portsFileBytes ({ input, output, "NONE" });
    home.pluginFile ("zt6ports.dat").replaceWithData (bytes.getData(), bytes.getSize());
}

InstrumentRig::InstrumentRig()
{
    midi.addDevice (true, "ZT6 MIDI", &instrument);
    midi.addDevice (false, "ZT6 MIDI", &instrument);
    writePortsFile (home, "ZT6 MIDI", "ZT6 MIDI");
}

ControllerRig::ControllerRig()
    : controller (std::make_unique<MidiCntrState>())
{
    // Before the instrument's record is read, the controller's ports are waited on until sent; the
    // null check covers a test that dropped the controller.
    instrument.settleBeforeReading ([this] { if (controller != nullptr) controller->ports->waitUntilSent(); });
}

std::vector<std::vector<int>> InstrumentRig::receivedBytes() const
{
    return instrument.receivedBytes();
}
