#pragma once

// The port control: the system's MIDI device lists, the one open input and
// output, and the program-send throttle.
class MIDI_PORTS_Control
{
public:
    MIDI_PORTS_Control() = default;
    virtual ~MIDI_PORTS_Control() = default;
};
