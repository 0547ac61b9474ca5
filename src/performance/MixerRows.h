#pragma once

#include <juce_core/juce_core.h>

// What the mixer shows, worked out without pixels: where its strips start, the
// texts of a channel's program, and which rows it shows at all.
namespace MixerRows
{
    constexpr int stripWidth = 58, stripHeight = 582, stripPitch = 61, stripTop = 62;
    constexpr int programNameLength = 20;
    constexpr int categoryByte = 30;

    // The left offset of the name row and the strips in a page w wide: the
    // 974-pixel mixer centred, or at 0 when it does not fit.
    int margin (int w) noexcept;

    // The program number with at least four digits: 7 is "0007".
    juce::String programNumberText (int programNumber);

    // The name of a channel's program image: those of its first 20 bytes that
    // are 1..127, blanks included. A short image gives a shorter name.
    juce::String programName (const juce::MemoryBlock& image);

    // The category text of a program image, from its signed byte 30; an image
    // that ends before byte 30 counts as category 0.
    juce::String programCategory (const juce::MemoryBlock& image);

    // Where a refresh of a channel-strip row goes: the program row to the
    // name slots, the other shown rows to their controls, the rest nowhere.
    enum class Target { none, program, control };
    Target targetOf (int indexInGroup, int activeControlCount) noexcept;
}
