#pragma once

#include <juce_core/juce_core.h>

#include "objects/ObjectBytes.h"

namespace ObjectText
{
    // Display text of count bytes of an object from position. A leading control
    // code (0..14) or byte of 128 and above is a length or format byte and is
    // stepped over; the window then ends one byte later. Bytes 0 and 128..255
    // are dropped. Bytes outside the block count as 0, so nothing outside it is read.
    juce::String fromBytes (const juce::MemoryBlock& block, int position, int count);

    // The bytes 1..127 among count bytes from position, as text: names are
    // padded with 0 and may hold format bytes of 128 and above. Nothing
    // outside the bytes is read.
    juce::String printable (ObjectBytes bytes, juce::int64 position, int count);
}
