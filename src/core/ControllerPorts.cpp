// The controller's side of the MIDI ports: opening by index, the ports file,
// and reopening the saved ports at start.
#include "core/MidiCntrState.h"
#include "core/FileContent.h"
#include "core/PortsFile.h"

namespace
{
    // Names shorter than this are never looked up among the devices.
    constexpr int shortestSavedPortName = 3;
}

void MidiCntrState::openDevice (bool isInput, int deviceIndex)
{
    openMidiDevice (isInput, deviceIndex);
}

void MidiCntrState::openMidiDevice (bool isInput, int index)
{
    if (isInput)
        ports->openInputDevice (index, *this);
    else
        ports->openOutputDevice (index);
}

// One listing of the devices serves the lookup and the list the port is
// opened from; a name too short to look up needs none.
void MidiCntrState::reopenSavedPort (bool isInput)
{
    const auto savedName = portNames[isInput ? 0 : 1];
    const auto present = savedName.length() >= shortestSavedPortName ? ports->availableDevices (isInput)
                                                                     : juce::Array<juce::MidiDeviceInfo>();
    int place = 0;

    while (place < present.size() && present.getReference (place).name != savedName)
        ++place;

    if (isInput && ports->inputIndex >= 0)
        ports->closeDevice (true, ports->inputIndex);

    if (place < present.size())
    {
        ports->updateDeviceList (isInput, present);
        openDevice (isInput, place);
    }
}

void MidiCntrState::syncPortsFile (int mode)
{
    if (portNames.size() <= 2)
        for (int i = 0; i < 3; ++i)
            portNames.add ("NONE");

    if (mode == 1)
    {
        savePortsFile();
        return;
    }

    if (mode != 0)
    {
        if (! portsFile.exists())
            savePortsFile();

        return;
    }

    juce::MemoryBlock bytes;
    const auto read = portsFile.read (bytes);

    // A missing file is created from the names, which it then gives back.
    if (read == FileRead::notAFile)
    {
        const auto written = portsFileBytes (portNames);

        if (portsFile.write (written))
            loadPortNames (written.getData(), written.getSize(), portNames);

        return;
    }

    // A file that could not be read is left as it is until the choice changes.
    if (read != FileRead::whole)
    {
        portsFile.standIn (portsFileBytes (portNames));
        return;
    }

    if (bytes.getSize() < 3)
        savePortsFile();
    else
        loadPortNames (bytes.getData(), bytes.getSize(), portNames);
}

// Written only when the choice changed or the file is gone: a page closed
// without a change leaves alone what another instance chose meanwhile, and a
// file that could not be read is not moved aside for nothing.
void MidiCntrState::savePortsFile()
{
    // A file that cannot be written leaves the names in memory only.
    portsFile.writeIfChanged (portsFileBytes (portNames));
}
