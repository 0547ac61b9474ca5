#pragma once

#include <juce_core/juce_core.h>

// The listener interfaces through which the editor's pages and tools talk to
// MainComp. All are called on the message thread.

// The program page: each word of its list, as it comes.
class PrgSelListener
{
public:
    virtual ~PrgSelListener() = default;
    virtual void prgSelChanged (juce::uint64 word) = 0;
};

// The setup page: each word of its list, as it comes.
class StpSelListener
{
public:
    virtual ~StpSelListener() = default;
    virtual void stpSelChanged (juce::uint64 word) = 0;
};

// The MIDI page: a command with its value (1 = option on, or the chosen menu index).
class MIDI_SetupListener
{
public:
    virtual ~MIDI_SetupListener() = default;
    virtual void midiSetupChanged (int code, int value) = 0;
};

// The window tools: 120 minimise, 121 full screen, 122 close.
class winToolListener
{
public:
    virtual ~winToolListener() = default;
    virtual void winToolClicked (int code) = 0;
};
