// The controller's side of the MIDI ports: opening by index, the ports file,
// and reopening the saved ports at start.
#include "core/MidiCntrState.h"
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

void MidiCntrState::reopenSavedPort (bool isInput)
{
    const auto savedName = portNames[isInput ? 0 : 1];
    const int place = savedName.length() >= shortestSavedPortName
                          ? ports->availableDeviceNames (isInput).indexOf (savedName) + 1
                          : 0;

    if (isInput && ports->inputIndex >= 0)
        ports->closeDevice (true, ports->inputIndex);

    if (place > 0)
    {
        ports->updateDeviceList (isInput);
        openDevice (isInput, place - 1);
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
        if (! existsAsFile (getPortsFilePath (filesFolder)))
            savePortsFile();

        return;
    }

    juce::MemoryBlock bytes;
    const auto read = readFileContent (getPortsFilePath (filesFolder), bytes, largestPortsFile);

    // A missing file is created from the names, which it then gives back.
    if (read == FileRead::notAFile)
    {
        const auto written = portsFileBytes (portNames);

        if (replaceFileContent (getPortsFilePath (filesFolder), written))
            loadPortNames (written.getData(), written.getSize(), portNames);

        return;
    }

    if (read != FileRead::whole)
        return;

    if (bytes.getSize() < 3)
        savePortsFile();
    else
        loadPortNames (bytes.getData(), bytes.getSize(), portNames);
}

void MidiCntrState::savePortsFile()
{
    // A file that cannot be written leaves the names in memory only.
    replaceFileContent (getPortsFilePath (filesFolder), portsFileBytes (portNames));
}
