#pragma once

#include <juce_core/juce_core.h>

// The standard MIDI identity request and the instrument models its reply names.
namespace DeviceIdentity
{
    constexpr juce::uint8 request[] = { 0xF0, 0x7E, 0x7F, 0x06, 0x01, 0xF7 };

    // Bytes 1 and 3 alone make an identity reply; the device number, the
    // sub-command and the manufacturer play no part.
    bool isReply (const juce::uint8* message, int size) noexcept;

    // The device name that a reply gives by its family and member codes, or
    // `current` when it names no model.
    juce::String nameFromReply (const juce::uint8* reply, int size, const juce::String& current);
}
