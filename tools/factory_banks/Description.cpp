/*
 * Parses a factory-bank description and answers keyword lookups on it. load fills a top
 * Description, opening a new subsection at each "[name]" line and sending later keyword lines
 * there, so sections form one flat list under the top and lines before the first header stay at
 * the top. value, number, numberPair and values search only the section they are called on and
 * fail through a thrown std::runtime_error. The free functions split fields, expand slot ranges
 * and read numbers, and Random64 gives the repeatable draws the object makers use.
 */
#include "Description.h"

#include <stdexcept>

void fail (const juce::String& message)
{
    throw std::runtime_error (message.toStdString());
}

Description Description::load (const juce::File& file)
{
    juce::StringArray lines;
    file.readLines (lines);

    // An unreadable file and an empty one both give no lines and fail alike.
    if (lines.isEmpty())
        fail ("cannot read " + file.getFullPathName());

    Description top;
    Description* current = &top;

    for (auto line : lines)
    {
        line = line.trim();

        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        if (line.startsWithChar ('[') && line.endsWithChar (']'))
        {
            top.subsections.emplace_back();
            // emplace_back can move the earlier subsections, so current is set again at once; top
            // itself never moves during the loop.
            current = &top.subsections.back();
            current->sectionName = line.substring (1, line.length() - 1).trim();
            continue;
        }

        // A line without a space becomes a keyword with an empty rest.
        current->keywords.add (line.upToFirstOccurrenceOf (" ", false, false));
        current->rests.add (line.fromFirstOccurrenceOf (" ", false, false).trim());
    }

    return top;
}

juce::String Description::value (const juce::String& keyword) const
{
    const int index = keywords.indexOf (keyword);

    // Only the first line with the keyword is used; later ones are reachable only through values.
    if (index < 0)
        fail ("missing \"" + keyword + "\"" + (sectionName.isEmpty() ? "" : " in [" + sectionName + "]"));

    return rests[index];
}

int Description::number (const juce::String& keyword) const
{
    // getIntValue gives 0 for text that does not start with a number, so a misspelt number reads
    // as 0 instead of failing.
    return value (keyword).getIntValue();
}

std::pair<int, int> Description::numberPair (const juce::String& keyword) const
{
    const auto numbers = numbersOf (value (keyword));

    // "3 7" gives 3 and 7, while "7 3" or a lone "3" fails.
    if (numbers.size() != 2 || numbers[0] > numbers[1])
        fail ("\"" + keyword + "\" needs two numbers, the smaller first");

    return { numbers[0], numbers[1] };
}

juce::StringArray Description::values (const juce::String& keyword) const
{
    juce::StringArray found;

    for (int i = 0; i < keywords.size(); ++i)
        if (keywords[i] == keyword)
            found.add (rests[i]);

    return found;
}

std::vector<int> slotList (const juce::String& ranges)
{
    std::vector<int> slots;

    for (auto& range : fieldsOf (ranges, " "))
    {
        const int first = range.upToFirstOccurrenceOf ("-", false, false).getIntValue();
        // "5" gives 5 alone and "1-3" gives 1, 2, 3; "0" and "4-2" fail, and a slot named in two
        // ranges is listed twice.
        const int last = range.containsChar ('-') ? range.fromFirstOccurrenceOf ("-", false, false).getIntValue() : first;

        if (first < 1 || last < first)
            fail ("bad slot range " + range);

        for (int slot = first; slot <= last; ++slot)
            slots.push_back (slot);
    }

    return slots;
}

juce::StringArray fieldsOf (const juce::String& text, const char* separator)
{
    auto fields = juce::StringArray::fromTokens (text, separator, "");
    fields.trim();
    fields.removeEmptyStrings();
    return fields;
}

std::vector<int> numbersOf (const juce::String& text)
{
    std::vector<int> numbers;

    for (auto& field : fieldsOf (text, " "))
        numbers.push_back (field.getIntValue());

    return numbers;
}

std::vector<LabelSpec> labelsOf (const juce::String& text)
{
    std::vector<LabelSpec> labels;

    for (auto& field : fieldsOf (text, ";"))
        labels.push_back ({ field.upToFirstOccurrenceOf (" ", false, false).getIntValue(),
                            field.fromFirstOccurrenceOf (" ", false, false).trim() });

    return labels;
}

juce::uint64 Random64::next() noexcept
{
    // The state advances by a fixed step on each call, so the sequence depends only on the seed
    // and the number of draws taken.
    auto z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

int Random64::between (int lowest, int highest) noexcept
{
    // The draw is reduced modulo the range's size, so between (0, 127) yields 0 to 127 inclusive.
    return lowest + (int) (next() % (juce::uint64) (highest - lowest + 1));
}
