#pragma once

#include <juce_core/juce_core.h>

// A channel message read from raw MIDI bytes. Bytes that are no whole channel
// message (too short, or a status byte where a data byte belongs) read as kind
// none. A note on with velocity 0 reads as a note off.
struct ChannelMessage
{
    enum Kind : int
    {
        none            = 0,
        noteOff         = 0x80,
        noteOn          = 0x90,
        polyPressure    = 0xA0,
        controller      = 0xB0,
        programChange   = 0xC0,
        channelPressure = 0xD0,
        pitchBend       = 0xE0
    };

    int kind = none;
    int channel = 0;   // 0..15
    int data1 = 0;
    int data2 = 0;

    static ChannelMessage parse (const juce::uint8* bytes, int size) noexcept
    {
        if (size < 1 || bytes[0] < 0x80 || bytes[0] >= 0xF0)
            return {};

        const int kind = bytes[0] & 0xF0;
        const int dataBytes = (kind == programChange || kind == channelPressure) ? 1 : 2;

        if (size < 1 + dataBytes)
            return {};

        for (int i = 1; i <= dataBytes; ++i)
            if (bytes[i] >= 0x80)
                return {};

        ChannelMessage message { kind, bytes[0] & 0x0F, bytes[1], dataBytes == 2 ? bytes[2] : 0 };

        if (message.kind == noteOn && message.data2 == 0)
            message.kind = noteOff;

        return message;
    }
};
