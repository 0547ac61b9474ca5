#pragma once

#include <optional>
#include <juce_gui_basics/juce_gui_basics.h>

// What one arrangement plays: its name on top and a row for each of the 16
// channels with the channel number, the category picture, the program number
// and the program name. It only draws; its owner fills the members.
class LibPreview : public juce::Component
{
public:
    LibPreview();

    void paint (juce::Graphics&) override;
    void resized() override {}

    static constexpr int channels = 16;
    static constexpr int cellWidth = 50, cellHeight = 25;
    static constexpr int sheetColumns = 21, sheetRows = 5;

    // The picture cell (column, row) of a category and sub-category; none
    // when it lies outside the sheet's 21 x 5 cells.
    static std::optional<juce::Point<int>> iconCell (int category, int subCategory);

    juce::String title;
    juce::StringArray rowLabels;
    juce::StringArray programNumbers;
    juce::StringArray programNames;
    juce::uint8 categories[channels] {};
    juce::uint8 subCategories[channels] {};
    juce::Image iconSheet;
    bool blank = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LibPreview)
};
