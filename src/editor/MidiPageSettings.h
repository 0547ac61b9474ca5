#pragma once

#include <juce_core/juce_core.h>

class MidiCntrState;

// What the MIDI page reports to the editor shell, with the value it carries.
namespace MidiSetupCommand
{
    enum : int
    {
        hostThru                = 202,   // 1 on, anything else off
        ok                      = 203,
        clock                   = 206,
        inputThru               = 210,
        programChangeAutomation = 212,
        inputPort               = 300,   // the chosen entry of the input choices, 0 = "NONE"
        outputPort              = 302,
        receiveData             = 2012
    };
}

// The MIDI page's settings as the controller keeps them, apart from any
// window. Message thread: the flags and the latency table are atomics the
// audio and MIDI threads read, the settings list is the message thread's.

// Switches the option a box stands for (1 = on, anything else off) and puts
// "1" or "0" in its settings entry. False, changing nothing, for a code that
// is no option.
bool applyMidiOption (MidiCntrState& controller, int code, int value);

// Takes the latency panel's mode and figures (by sample-rate code 0..5, then
// the buffer-range figure) into the controller and its settings entries 11..16
// and 18; the mode goes to entry 17 only for the recognised host, the one
// whose start-up reads it back. A figure the list lacks counts as 0.
void applyLatencySettings (MidiCntrState& controller, int mode, const juce::Array<int>& figures);

// Chooses the input or output device of entry `choice` of the system's list
// now (0 = "NONE", n = device n - 1): the name is stored for the ports file
// (a choice past the list keeps the stored one), the open device of that
// direction is closed and the chosen one opened. Returns whether a device of
// that direction is open afterwards.
bool choosePort (MidiCntrState& controller, bool isInput, int choice);

// The entry of a direction's choices ("NONE", then the devices) that the page
// shows on opening: "NONE" when that is the stored name, else the device the
// port control last had open.
int shownPortChoice (const MidiCntrState& controller, bool isInput);
