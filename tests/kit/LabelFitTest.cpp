#include <gtest/gtest.h>

#include "kit/LabelFit.h"

// Whether a label shows its text whole agrees with what the framework draws:
// a text the box's lines hold, squeezed if need be, shows whole; one they do
// not is cut, and ends with an ellipsis.
TEST (LabelFit, ATextShowsWholeOnlyWhereTheBoxsLinesHoldIt)
{
    juce::Label label;
    label.setFont (juce::Font (27.0f, juce::Font::plain));
    label.setJustificationType (juce::Justification::centred);
    const auto lineHeight = juce::roundToInt (std::ceil (label.getFont().getHeight())) + label.getBorderSize().getTopAndBottom();
    const juce::String sentence ("The library could not be saved to Lib.zt6arrlib: the disk is full. ");

    struct Case
    {
        const char* what;
        juce::String text;
        int lines;
        bool whole;
    };

    const Case cases[] {
        { "a word on one line",               "OK",                                       1, true },
        { "two sentences on one line",        sentence + sentence,                        1, false },
        { "five sentences on three lines",    juce::String::repeatedString (sentence, 5), 3, false },
        { "five sentences on seven lines",    juce::String::repeatedString (sentence, 5), 7, true },
        { "a name of no blanks on two lines", juce::String::repeatedString ("a", 200),   2, false },
    };

    for (const auto& c : cases)
    {
        label.setText (c.text, juce::dontSendNotification);
        EXPECT_EQ (labelShowsWhole (label, 600, c.lines * lineHeight), c.whole) << c.what;
    }
}
