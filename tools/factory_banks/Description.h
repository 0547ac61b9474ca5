#pragma once

#include <juce_core/juce_core.h>
#include <vector>

// A readable description of a factory bank: "keyword rest-of-line" lines,
// '#' comments, and "[name]" headers that open a section of their own.
class Description
{
public:
    static Description load (const juce::File& file);

    // The rest of the first line with this keyword; throws when there is none.
    juce::String value (const juce::String& keyword) const;
    int number (const juce::String& keyword) const;
    std::pair<int, int> numberPair (const juce::String& keyword) const;

    // The rests of every line with this keyword, in order.
    juce::StringArray values (const juce::String& keyword) const;

    const juce::String& name() const noexcept { return sectionName; }
    const std::vector<Description>& sections() const noexcept { return subsections; }

private:
    juce::String sectionName;
    juce::StringArray keywords, rests;
    std::vector<Description> subsections;
};

// "1-42 56-93 7" -> 1..42, 56..93, 7.
std::vector<int> slotList (const juce::String& ranges);

// Fields split at the separator, trimmed, empty ones dropped.
juce::StringArray fieldsOf (const juce::String& text, const char* separator);

std::vector<int> numbersOf (const juce::String& text);

// A controller label "74 Brightness".
struct LabelSpec
{
    int id;
    juce::String name;
};

std::vector<LabelSpec> labelsOf (const juce::String& text);

// The same numbers on every machine: splitmix64.
class Random64
{
public:
    explicit Random64 (juce::uint64 seed) : state (seed) {}

    juce::uint64 next() noexcept;
    int between (int lowest, int highest) noexcept;   // both included

    template <typename Element>
    void shuffle (std::vector<Element>& elements)
    {
        for (int i = (int) elements.size() - 1; i > 0; --i)
            std::swap (elements[(size_t) i], elements[(size_t) between (0, i)]);
    }

private:
    juce::uint64 state;
};

[[noreturn]] void fail (const juce::String& message);
