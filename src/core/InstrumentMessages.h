#pragma once

#include <juce_core/juce_core.h>

// The head of every instrument message, in both directions:
// F0 07 46 01, the device id, the command byte.
namespace InstrumentSysexHeader
{
    constexpr int deviceIdByte = 4;
    constexpr int commandByte = 5;
    constexpr int size = 6;

    // Writes F0 07 46 01 and the device id into the first five bytes of `message`.
    inline void writeLead (juce::uint8* message, juce::uint8 deviceId) noexcept
    {
        message[0] = 0xF0;
        message[1] = 0x07;
        message[2] = 0x46;
        message[3] = 0x01;
        message[deviceIdByte] = deviceId;
    }
}

// The command byte of instrument messages.
namespace SysexCommand
{
    enum : juce::uint8
    {
        programData    = 0x02,   // edit dump of a channel's program, object dump, program name
        masterData     = 0x04,
        setupData      = 0x0B,   // edit dump of the setup in edit, setup name
        ignoredDump    = 0x0D,
        parameterValue = 0x11,
        programSelect  = 0x20,
        channelPick    = 0x40,
        objectTransfer = 0x5A,
        transferReply  = 0x5B
    };
}

constexpr juce::uint8 sysexEnd = 0xF7;

// A number as a MIDI data byte: its low 7 bits. Nothing of 0x80 or more may
// travel inside an instrument message.
constexpr juce::uint8 dataByte (int value) noexcept
{
    return (juce::uint8) (value & 0x7F);
}
