/*
 * Builds objects byte by byte on top of put8, which grows the vector with zeros so that any
 * position can be written in any order. put16 and put32 split their values high part first, and
 * putText blank-pads or rejects text. appendLabelSection writes the label section that program
 * objects carry.
 */
#include "ObjectWriter.h"
#include "Description.h"

void ObjectWriter::put8 (size_t position, int value)
{
    if (position >= bytes.size())
        bytes.resize (position + 1, 0);

    // Only the low eight bits are kept, so put8 (p, -1) stores 0xFF and put16 passes its unshifted
    // value here safely.
    bytes[position] = (juce::uint8) (value & 0xFF);
}

void ObjectWriter::put16 (size_t position, int value)
{
    put8 (position, value >> 8);
    put8 (position + 1, value);
}

void ObjectWriter::put32 (size_t position, juce::uint32 value)
{
    put16 (position, (int) (value >> 16));
    put16 (position + 2, (int) (value & 0xFFFF));
}

void ObjectWriter::putText (size_t position, const juce::String& text, size_t width)
{
    if ((size_t) text.length() > width)
        fail ("text longer than " + juce::String (width) + ": " + text);

    for (size_t i = 0; i < width; ++i)
    {
        // Positions past the text are blank, so "Pad" at width 5 writes 'P', 'a', 'd', ' ', ' '.
        const auto c = i < (size_t) text.length() ? text[(int) i] : ' ';

        if (c < 32 || c > 126)
            fail ("not plain ASCII: " + text);

        put8 (position + i, (int) c);
    }
}

void appendLabelSection (ObjectWriter& object, const std::vector<SectionLabel>& labels)
{
    object.append16 (0x0102);
    object.append16 ((int) labels.size());

    for (auto& label : labels)
    {
        object.append16 (0);
        object.append16 (label.id);
        object.append16 (label.value < 0 ? 0xFFFF : label.value);
        object.append16 (label.name.length());
        object.appendText (label.name);
    }
}
