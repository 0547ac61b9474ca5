#pragma once

#include <initializer_list>
#include <string>
#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// One display-format code, a raw value and the text it must give.
struct FormatCase
{
    int format, value;
    const char* text;
};

template <typename TextOf>
void expectFormatTexts (TextOf&& textOf, std::initializer_list<FormatCase> cases)
{
    for (const auto& c : cases)
    {
        SCOPED_TRACE ("format " + std::to_string (c.format) + " value " + std::to_string (c.value));
        const juce::String text = textOf (c.format, c.value);
        EXPECT_EQ (text.toStdString(), std::string (c.text));
    }
}
