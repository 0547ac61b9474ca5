#pragma once

#include <vector>
#include <juce_core/juce_core.h>

// Builds test objects byte by byte; numbers big-endian.
struct ObjectBuilder
{
    std::vector<juce::uint8> bytes;

    juce::int64 size() const { return (juce::int64) bytes.size(); }

    ObjectBuilder& u8 (int value)           { bytes.push_back ((juce::uint8) value); return *this; }
    ObjectBuilder& u16 (int value)          { return u8 (value >> 8).u8 (value); }
    ObjectBuilder& u32 (juce::uint32 value) { return u16 ((int) (value >> 16)).u16 ((int) (value & 0xFFFF)); }
    ObjectBuilder& zeros (juce::int64 count) { bytes.resize (bytes.size() + (size_t) count, 0); return *this; }

    ObjectBuilder& text (const juce::String& text, int width)
    {
        for (int i = 0; i < width; ++i)
            u8 (i < text.length() ? (int) text[i] : ' ');

        return *this;
    }

    void put8 (juce::int64 position, int value)
    {
        if (position >= size())
            zeros (position + 1 - size());

        bytes[(size_t) position] = (juce::uint8) value;
    }

    void put16 (juce::int64 position, int value) { put8 (position, value >> 8); put8 (position + 1, value); }

    juce::MemoryBlock block() const { return { bytes.data(), bytes.size() }; }
};

// One control label: the name a program or an FX chain gives to a controller.
struct TestLabel
{
    int id;
    juce::String name;
    int value = 0xFFFF;   // none
};

// A control label section: section word, count (the number of labels unless
// given), then per label 0, id, value, name length and name.
inline void appendLabels (ObjectBuilder& object, const std::vector<TestLabel>& labels, int countWord = -1)
{
    object.u16 (0x0102).u16 (countWord >= 0 ? countWord : (int) labels.size());

    for (auto& label : labels)
    {
        object.u16 (0).u16 (label.id).u16 (label.value).u16 (label.name.length());
        object.text (label.name, label.name.length());
    }
}
