#pragma once

// Opens a MIDI input (isInput true) or output at an index of the port
// control's current device list. The controller implements it; its own start
// and the MIDI page call it.
class MIDI_OUTListener
{
public:
    virtual ~MIDI_OUTListener() = default;
    virtual void openDevice (bool isInput, int deviceIndex) = 0;
};
