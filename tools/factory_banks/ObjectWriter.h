#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// Builds an object's bytes: numbers big-endian, names blank-padded. Writing
// past the end grows the object with zeros.
class ObjectWriter
{
public:
    size_t size() const noexcept { return bytes.size(); }

    void put8 (size_t position, int value);
    void put16 (size_t position, int value);
    void put32 (size_t position, juce::uint32 value);
    void putText (size_t position, const juce::String& text, size_t width);

    void append8 (int value)            { put8 (size(), value); }
    void append16 (int value)           { put16 (size(), value); }
    void append32 (juce::uint32 value)  { put32 (size(), value); }
    void appendText (const juce::String& text) { putText (size(), text, (size_t) text.length()); }
    void appendZeros (size_t count)     { bytes.resize (bytes.size() + count, 0); }

    juce::MemoryBlock block() const { return { bytes.data(), bytes.size() }; }

private:
    std::vector<juce::uint8> bytes;
};

// A control label section: section word, label count, then per label 0, id,
// value (0xFFFF for none), name length and name.
struct SectionLabel
{
    int id;
    int value;
    juce::String name;
};

void appendLabelSection (ObjectWriter& object, const std::vector<SectionLabel>& labels);
